#include "platform/sdl/window_presenter.h"

#include <algorithm>
#include <optional>

namespace platform::sdl {

void WindowPresenter::present(SDL_Window* window, const Framebuffer& frame, const std::vector<TRect>& areas)
{
    if (window == nullptr || areas.empty()) {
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
    // The window is the frame at a whole scale (the desktop's, or 1).
    const int scale = std::max(1, std::min(target->w / frame.width(), target->h / frame.height()));
    rects_.clear();
    for (const TRect& area : areas) {
        if (const std::optional<SDL_Rect> rect = writer_.write(frame, area, scale, *target)) {
            rects_.push_back(*rect);
        }
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    if (!rects_.empty() && SDL_UpdateWindowSurfaceRects(window, rects_.data(), static_cast<int>(rects_.size())) != 0) {
        failure_.failed(SDL_GetError());
        return;
    }
    failure_.succeeded();
}

} // namespace platform::sdl
