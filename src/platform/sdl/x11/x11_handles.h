#pragma once
// The X11 display and window SDL runs a window on. Only for files that include X11's headers
// (through SDL_syswm.h): their macros clash with names elsewhere.

#include <SDL_syswm.h>

#include <optional>

namespace platform::sdl {

struct X11Handles {
    Display* display;
    ::Window window;
};

// Nothing when SDL does not run the window on X11.
inline std::optional<X11Handles> x11HandlesOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Handles{info.info.x11.display, info.info.x11.window};
}

} // namespace platform::sdl
