/*
 * Writes layers of pixels into the window's SDL surface, then has SDL show the rectangles gathered
 * on the way. Both present() overloads end in show(), which takes the layers in list order, so a
 * later one lies on top. A step that fails is reported to failure_ and ends the present there.
 */
#include "platform/sdl/window_presenter.h"

#include <algorithm>

namespace platform::sdl {

void WindowPresenter::present(SDL_Window* window, const Framebuffer& frame, const std::vector<TRect>& areas)
{
    show(window, 0, {{frame, areas}});
}

void WindowPresenter::present(SDL_Window* window, int scale, std::initializer_list<Layer> layers)
{
    // At least 1, since 0 tells show() to work out the scale from the surface.
    show(window, std::max(1, scale), layers);
}

void WindowPresenter::show(SDL_Window* window, int scale, std::initializer_list<Layer> layers)
{
    // Nothing to draw leaves failure_ untouched: neither a failure nor a success.
    if (window == nullptr ||
        std::all_of(layers.begin(), layers.end(), [](const Layer& l) { return l.areas.empty(); })) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr) {
        failure_.failed(SDL_GetError());
        return;
    }
    if (!SurfaceWriter::canWrite(*target->format)) {
        failure_.failed(std::string("SDL gives it pixels of the format ") +
                        SDL_GetPixelFormatName(target->format->format) + ", which the game does not draw");
        return;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        failure_.failed(SDL_GetError());
        return;
    }
    // The first layer's frame sets the scale for every layer.
    if (scale == 0) {
        scale = SurfaceWriter::wholeScale(*target, layers.begin()->frame);
    }
    rects_.clear();
    for (const Layer& layer : layers) {
        writer_.writeAreas(layer.frame, layer.areas, scale, *target, rects_, layer.left, layer.top);
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    // With no rectangles the update is skipped, and the present still counts as a success.
    if (!rects_.empty() && SDL_UpdateWindowSurfaceRects(window, rects_.data(), static_cast<int>(rects_.size())) != 0) {
        failure_.failed(SDL_GetError());
        return;
    }
    failure_.succeeded();
}

} // namespace platform::sdl
