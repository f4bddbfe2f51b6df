#include "platform/sdl/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::sdl {

int canvasScaleFor(double devicePixelRatio)
{
    return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

WebCanvas::WebCanvas(const std::string& caption, int clientWidth, int clientHeight)
    : scale_(canvasScaleFor(emscripten_get_device_pixel_ratio())), clientWidth_(clientWidth),
      clientHeight_(clientHeight)
{
    // SDL reads the keyboard from the whole window unless told otherwise: a page that has it
    // could no longer be scrolled or tabbed through.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL's video: ") + SDL_GetError());
    }
    // No SDL_WINDOW_ALLOW_HIGHDPI: SDL would size the store by the fractional ratio; the page's
    // CSS keeps the canvas at the client size, the store is at the whole scale.
    window_ = SDL_CreateWindow(caption.c_str(), 0, 0, clientWidth * scale_, clientHeight * scale_, 0);
    if (window_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open the canvas: " + reason);
    }
}

WebCanvas::~WebCanvas()
{
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

} // namespace platform::sdl
