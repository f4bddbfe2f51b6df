#include "platform/sdl/session_bus.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace platform::sdl {

void keepSessionBusFromAutolaunching()
{
    const char* address = SDL_getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr) {
        return; // the bus the session names (an empty address too fails without autolaunching)
    }
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored)) {
            return; // the user's bus, which libdbus finds there
        }
    }
    SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace platform::sdl
