#pragma once
// Showing a framebuffer in an SDL window, the same way for the main window and the error box:
// its areas written straight into the window's surface (surface_writer.h), each pixel a block at
// the scale the surface holds the frame at, then those rectangles updated on screen. A frame that
// cannot be shown is told on stderr once, until a present works again (PlayFailure), and the
// game goes on.

#include "platform/paint/framebuffer.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/surface_writer.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace platform::sdl {

class WindowPresenter {
public:
    // `what` is the failure's message: "cannot show the frame".
    explicit WindowPresenter(std::string what) : failure_(std::move(what)) {}

    void present(SDL_Window* window, const Framebuffer& frame, const std::vector<TRect>& areas);

private:
    SurfaceWriter writer_;
    PlayFailure failure_;
    std::vector<SDL_Rect> rects_;
};

} // namespace platform::sdl
