#pragma once
// The game's one window on SDL's software path: the window with its fixed client size, caption,
// position, frame and icon, drawn bigger by a whole factor where the desktop asks for it (X11:
// its own window is that many times bigger; Wayland: the compositor gets a buffer at the output's
// scale, made by SDL from the same surface pixel for pixel). Start-up fails with a one-line
// StartupError when there is no display or SDL cannot draw on it.
// SDL is handed copies of the game's pixels, never pointers into them.

#include "platform/paint/image.h"
#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include <string>

namespace platform::sdl {

struct WindowSettings {
    std::string caption;
    std::string applicationTitle; // icon name and window class on X11
    std::string desktopId;        // the desktop entry's name, Wayland's app id
    int clientWidth = 0;
    int clientHeight = 0;
    int outerLeft = 0; // where the frame's top-left corner should go, at 100 %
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
    // The window system's own id of the window (X11's), 0 where there is none.
    [[nodiscard]] unsigned long nativeWindow() const { return nativeWindow_; }
    // Window coordinates (mouse positions) per client pixel: the scale on X11, 1 where the window
    // system scales (Wayland).
    [[nodiscard]] int pointerScale() const { return pointerScale_; }

    // Wayland shows a window's first frame only after the compositor has placed it on an output
    // (SDL says so with a move), and only if it is committed again then: the whole frame is.
    [[nodiscard]] bool redrawnWhenPlaced() const { return video_.onWayland(); }

    // Puts the window's size back when something changed it: with no window manager, or one that
    // ignores the size hints, another client can resize the window.
    void keepClientSize();

    // After any event of the window: places it again, once, when the window manager has told the
    // size of its frame, so that the whole framed window lies on the work area.
    void frameMayBeKnown();
    // After any event of the window: takes the factor the window system chose anew, if any (the
    // window has its new size already).
    void followScale();

private:
    void create(const WindowSettings& settings, int scale);
    void checkSurface();
    void placeFramedWindow();

    SdlVideo video_; // first: SDL starts before the window and ends after it
    SDL_Window* window_ = nullptr;
    unsigned long nativeWindow_ = 0;
    int pointerScale_ = 1;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    Corner wantedCorner_;
    bool framePlaced_ = false;
};

} // namespace platform::sdl
