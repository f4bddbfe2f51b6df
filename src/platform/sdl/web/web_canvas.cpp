#include "platform/sdl/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <stdexcept>

namespace {

platform::sdl::WebCanvas* theCanvas = nullptr; // the page's call back finds the canvas here

} // namespace

// The width the canvas may take, in CSS pixels: the page's body, inside its margins.
// clang-format off
EM_JS(double, brivona_page_width, (), {
    return document.body.clientWidth || window.innerWidth || 0;
});

// Calls brivona_fit_canvas when the device pixel ratio changes (each ratio has a query of its
// own, made again after each change) or the page's width does.
EM_JS(void, brivona_watch_ratio, (), {
    function watch() {
        const query = matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
        query.addEventListener("change", function() { Module._brivona_fit_canvas(); watch(); }, {once: true});
    }
    watch();
    window.addEventListener("resize", function() { Module._brivona_fit_canvas(); });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void brivona_fit_canvas()
{
    if (theCanvas != nullptr) {
        theCanvas->fitToPage();
    }
}

namespace platform::sdl {

WebCanvas::WebCanvas(const std::string& caption, int clientWidth, int clientHeight)
    : scale_(canvasScaleFor(emscripten_get_device_pixel_ratio(), clientWidth, brivona_page_width())),
      clientWidth_(clientWidth), clientHeight_(clientHeight)
{
    // SDL reads the keyboard from the whole window unless told otherwise: a page that has it
    // could no longer be scrolled or tabbed through.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL's video: ") + SDL_GetError());
    }
    // No SDL_WINDOW_ALLOW_HIGHDPI: SDL would size the store by the fractional ratio; the store is
    // at the whole scale and its CSS size set here.
    window_ = SDL_CreateWindow(caption.c_str(), 0, 0, clientWidth * scale_, clientHeight * scale_, 0);
    if (window_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open the canvas: " + reason);
    }
    // SDL takes no wheel: it then leaves the wheel's scroll to the page.
    SDL_EventState(SDL_MOUSEWHEEL, SDL_IGNORE);
    // Pads are a browser's option (the Gamepad API, in a secure page): without them the game
    // plays on, and says so once.
    padsRunning_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsRunning_) {
        std::printf("brivona: no game pads in this browser: %s\n", SDL_GetError());
    }
    theCanvas = this;
    fitToPage();
    brivona_watch_ratio();
}

WebCanvas::~WebCanvas()
{
    theCanvas = nullptr;
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WebCanvas::fitToPage()
{
    const double ratio = emscripten_get_device_pixel_ratio();
    const int scale = canvasScaleFor(ratio, clientWidth_, brivona_page_width());
    if (scale != scale_) {
        scale_ = scale;
        SDL_SetWindowSize(window_, clientWidth_ * scale_, clientHeight_ * scale_);
    }
    emscripten_set_element_css_size("#canvas", clientWidth_ * scale_ / ratio, clientHeight_ * scale_ / ratio);
}

} // namespace platform::sdl
