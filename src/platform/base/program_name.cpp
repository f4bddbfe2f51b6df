/*
 * Getter and setter share one file-local pointer.
 */
#include "platform/base/program_name.h"

namespace platform {
namespace {

const char* name = "brivona";

} // namespace

const char* programName()
{
    return name;
}

void setProgramName(const char* programName)
{
    // Keeps the pointer, copying no characters.
    name = programName;
}

} // namespace platform
