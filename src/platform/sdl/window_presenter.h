#pragma once
// Showing a framebuffer in an SDL window, the same way for the main window and the error box on
// every platform: its areas written straight into the window's surface (surface_writer.h), each
// pixel a block at the window's scale, then those rectangles updated on screen. Where one surface
// holds two windows (the web's canvas, with the error box drawn on it), the frames are written one
// over the other, each at its place, and shown together. A frame that cannot be shown is told on
// stderr once, until a present works again (PlayFailure), and the game goes on.

#include "platform/paint/framebuffer.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/surface_writer.h"

#include <SDL.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace platform::sdl {

class WindowPresenter {
public:
    // `what` is the failure's message: "cannot show the frame".
    explicit WindowPresenter(std::string what) : failure_(std::move(what)) {}

    // A frame's areas (in its own pixels), its top-left pixel at (left, top) of the window's
    // client pixels.
    struct Layer {
        const Framebuffer& frame;
        const std::vector<TRect>& areas;
        int left = 0;
        int top = 0;
    };

    // The window's own frame, at the whole scale its surface holds it at (the desktop's, or 1).
    void present(SDL_Window* window, const Framebuffer& frame, const std::vector<TRect>& areas);
    // The layers in their order, each over those before, at `scale` surface pixels a client pixel.
    void present(SDL_Window* window, int scale, std::initializer_list<Layer> layers);

private:
    // `scale` 0: the first layer's whole scale.
    void show(SDL_Window* window, int scale, std::initializer_list<Layer> layers);

    SurfaceWriter writer_;
    PlayFailure failure_;
    std::vector<SDL_Rect> rects_;
};

} // namespace platform::sdl
