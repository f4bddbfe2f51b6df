#pragma once
// The game's window in the browser: SDL's one window, which is the page's canvas "#canvas". Its
// backing store holds the client area at a whole-number scale, the device pixel ratio rounded
// (at least 1), and the page keeps its CSS size at the client size, drawn without smoothing: each
// client pixel is a block of scale x scale device pixels, never blended. The keyboard is read
// from the canvas only, so that the page keeps its keys whenever the canvas lacks the focus.
// SDL starts with the canvas and ends with it.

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

private:
    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

// The backing store's scale for a device pixel ratio.
int canvasScaleFor(double devicePixelRatio);

} // namespace platform::sdl
