#include "platform/sdl/sdl_failure.h"

#include <cerrno> // program_invocation_short_name

namespace platform::sdl {

void PlayFailure::failed(const std::string& reason)
{
    if (told_) {
        return;
    }
    told_ = true;
    std::fprintf(out_, "%s: %s: %s\n", program_invocation_short_name, what_.c_str(),
                 reason.empty() ? "SDL gave no reason" : reason.c_str());
    std::fflush(out_);
}

} // namespace platform::sdl
