#include "platform/sdl/file_limit.h"

#include "platform/sdl/posix.h"

#if BRIVONA_POSIX

#include <array>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform::sdl {

std::string fileDescriptorShortage()
{
    // What SDL's X11 driver needs to start: a connection to the display, and one for its requests.
    constexpr std::size_t kNeeded = 2;
    std::array<int, kNeeded> probes{};
    std::size_t opened = 0;
    while (opened < kNeeded && (probes[opened] = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) {
        ++opened;
    }
    for (std::size_t i = 0; i < opened; ++i) {
        ::close(probes[i]);
    }
    if (opened == kNeeded) {
        return "";
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return " (the process has run out of file descriptors)";
    }
    return " (the process has run out of file descriptors: it may have " + std::to_string(limit.rlim_cur) +
           " open at once, ulimit -n)";
}

} // namespace platform::sdl

#else

namespace platform::sdl {

std::string fileDescriptorShortage()
{
    return "";
}

} // namespace platform::sdl

#endif
