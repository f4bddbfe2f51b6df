#pragma once
// The game's one window on SDL's software path: SDL's video start-up, the window with its fixed
// client size, caption, position, frame and icon, and the exit path that shuts SDL down.
// SDL runs on X11 unless SDL_VIDEODRIVER names another driver; without a display the constructor
// throws with a one-line reason, also when SDL would fall back to a driver that shows nothing.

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
    // The X11 id of the window, 0 when SDL runs on another driver.
    [[nodiscard]] unsigned long x11Window() const { return x11Window_; }

private:
    SDL_Window* window_ = nullptr;
    unsigned long x11Window_ = 0;
};

} // namespace platform::sdl
