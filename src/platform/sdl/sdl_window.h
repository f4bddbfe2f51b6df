#pragma once
// The game's one window on SDL's software path: SDL's video start-up, the window with its fixed
// client size, caption, position, frame and icon, and the exit path that shuts SDL down.

#include "platform/image.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace platform::sdl {

// Start-up failed in a way the user must be told about (no display, above all).
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string caption;
    std::string applicationTitle; // icon name and window class
    int clientWidth = 0;
    int clientHeight = 0;
    int outerLeft = 0; // where the frame's top-left corner should go
    int outerTop = 0;
    const Image* icon = nullptr;
};

class SdlWindow {
public:
    explicit SdlWindow(const WindowSettings& settings); // throws StartupError
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

} // namespace platform::sdl
