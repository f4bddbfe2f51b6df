#include "platform/sdl/pad_mappings_file.h"

#if defined(__linux__)

#include "platform/base/message_text.h"
#include "platform/sdl/sdl_failure.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sdl {
namespace {

// Kept open for as long as the process runs: SDL may start its pads at any time.
int mappingsFile = -1;

void leaveOut(const char* name, const std::string& why)
{
    // Read by SDL before the environment's value.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
    PlayFailure("cannot read the pad mappings of SDL_GAMECONTROLLERCONFIG_FILE=" + quotedForMessage(name)).failed(why);
}

} // namespace

void keepPadMappingsFileSafe()
{
    const char* name = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE");
    if (name == nullptr || *name == '\0' || mappingsFile >= 0) {
        return;
    }
    // O_NONBLOCK: a FIFO opens at once even with no writer, so that it can be looked at.
    const int file = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        leaveOut(name, std::strerror(errno));
        return;
    }
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        leaveOut(name, "it is not a regular file");
        return;
    }
    mappingsFile = file;
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, path.c_str(), SDL_HINT_OVERRIDE);
}

} // namespace platform::sdl

#else

namespace platform::sdl {

void keepPadMappingsFileSafe()
{
}

} // namespace platform::sdl

#endif
