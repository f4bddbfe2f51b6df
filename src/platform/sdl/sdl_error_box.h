#pragma once
// The error box's window: small, fixed, centred over the main window and modal to it (transient
// for it, so a window manager keeps it above and gives it the keyboard), the application title as
// caption. The component layer paints what it shows; this opens, identifies and closes it, and
// writes the box's pixels into its window's surface as the main window's are (surface_writer.h).
// Where the main window is drawn bigger by a whole factor, so is the box: each pixel a block.

#include "platform/paint/framebuffer.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/surface_writer.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace platform::sdl {

class ErrorBoxWindow {
public:
    ErrorBoxWindow() = default;
    ~ErrorBoxWindow() { close(); }
    ErrorBoxWindow(const ErrorBoxWindow&) = delete;
    ErrorBoxWindow& operator=(const ErrorBoxWindow&) = delete;

    // False, with SDL's reason on stderr and the message after it, when no window can open.
    // The box is width x height of its own pixels, drawn `scale` times as big.
    bool open(SDL_Window* parent, const std::string& caption, const std::string& text, int width, int height,
              int scale);
    void close();
    // Shows the given areas of the box's framebuffer, each pixel a scale x scale block; a failure
    // is told on stderr once (PlayFailure) and the box stays up.
    void present(const Framebuffer& frame, const std::vector<TRect>& areas);

    [[nodiscard]] SDL_Window* handle() const { return window_; }
    // SDL's id of the window, 0 while none is open.
    [[nodiscard]] Uint32 id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }
    [[nodiscard]] int scale() const { return scale_; }

private:
    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    SurfaceWriter writer_;
    PlayFailure presentFailure_{"cannot show the error box"};
    std::vector<SDL_Rect> rects_;
};

} // namespace platform::sdl
