/*
 * The first failed() sets told_, which silences later calls until succeeded() clears it; the flush
 * covers an out_ that buffers.
 */
#include "platform/sdl/sdl_failure.h"

#include "platform/base/program_name.h"
#include "platform/sdl/window_system.h"

namespace platform::sdl {

void PlayFailure::failed(const std::string& reason)
{
    if (told_) {
        return;
    }
    told_ = true;
    std::fprintf(out_, "%s: %s: %s\n", platform::programName(), what_.c_str(),
                 reason.empty() ? "SDL gave no reason" : reason.c_str());
    std::fflush(out_);
}

} // namespace platform::sdl
