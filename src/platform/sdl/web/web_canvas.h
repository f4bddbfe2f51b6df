#pragma once
// The game's window in the browser: SDL's one window, which is the page's canvas "#canvas". Its
// backing store holds the client area at a whole-number scale: the device pixel ratio rounded (at
// least 1), less while the canvas would be wider than the page. Its CSS size is the store's size
// over the ratio, so that each client pixel is a block of scale x scale device pixels, never
// blended, at any ratio, 1.25 and 1.5 included; both are chosen again when the ratio changes (a
// zoom, a move to another screen) and when the page's width does (a phone turned). The keyboard
// is read from the canvas only, so that the page keeps its keys whenever the canvas lacks the
// focus; the wheel is the page's, which scrolls. SDL starts with the canvas and ends with it; its
// game controllers too, when the browser has pads (the Gamepad API).

#include "platform/sdl/web/canvas_scale.h"

#include <SDL.h>

#include <string>

namespace platform::sdl {

class WebCanvas {
public:
    // Throws std::runtime_error with SDL's reason when SDL or its window cannot start.
    WebCanvas(const std::string& caption, int clientWidth, int clientHeight);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    [[nodiscard]] SDL_Window* handle() const { return window_; }
    // Canvas pixels per client pixel.
    [[nodiscard]] int scale() const { return scale_; }
    [[nodiscard]] int clientWidth() const { return clientWidth_; }
    [[nodiscard]] int clientHeight() const { return clientHeight_; }
    // Whether SDL's game controllers run (the browser has the Gamepad API).
    [[nodiscard]] bool padsRunning() const { return padsRunning_; }

    // The ratio or the page's width changed: the scale and the CSS size chosen again. A new
    // store comes with SDL's size event, which has the window drawn again (sdl_input.h).
    void fitToPage();

private:
    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool padsRunning_ = false;
};

} // namespace platform::sdl
