#include "platform/sdl/sdl_backend.h"

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_message_box.h"

#include <algorithm>
#include <limits>

namespace platform::sdl {

bool SdlBackend::pollInput(InputEvent& event)
{
    SDL_Event raw;
    while (pending_.empty() && SDL_PollEvent(&raw) != 0) {
        translated_.clear();
        translateEvent(raw, window_.x11Window(), translated_);
        pending_.insert(pending_.end(), translated_.begin(), translated_.end());
    }
    if (pending_.empty()) {
        return false;
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void SdlBackend::waitForInput(std::optional<std::int64_t> timeoutMs)
{
    if (!pending_.empty()) {
        return;
    }
    // Leaves the event in SDL's queue for pollInput.
    if (!timeoutMs) {
        SDL_WaitEvent(nullptr);
    } else if (*timeoutMs > 0) {
        SDL_WaitEventTimeout(nullptr,
                             static_cast<int>(std::min<std::int64_t>(*timeoutMs, std::numeric_limits<int>::max())));
    }
}

void SdlBackend::present(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    SDL_Surface* target = SDL_GetWindowSurface(window_.handle());
    if (target == nullptr || areas.empty()) {
        return;
    }
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.data()), frame.width(), frame.height(), 32,
                                           frame.pitchBytes(), SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) {
        return;
    }
    // Only whole pixels of the window: SDL's X11 driver updates the wrong pixels for a rectangle
    // that starts left of or above the window.
    const SDL_Rect window{0, 0, std::min(frame.width(), target->w), std::min(frame.height(), target->h)};
    rects_.clear();
    for (const TRect& area : areas) {
        const SDL_Rect wanted{area.Left, area.Top, area.Width, area.Height};
        SDL_Rect rect;
        if (SDL_IntersectRect(&wanted, &window, &rect) != SDL_TRUE) {
            continue;
        }
        SDL_Rect to = rect;
        SDL_BlitSurface(source, &rect, target, &to);
        rects_.push_back(rect);
    }
    SDL_FreeSurface(source);
    if (!rects_.empty()) {
        SDL_UpdateWindowSurfaceRects(window_.handle(), rects_.data(), static_cast<int>(rects_.size()));
    }
}

void SdlBackend::showError(const std::string& title, const std::string& text)
{
    showErrorBox(window_.handle(), title, text);
}

} // namespace platform::sdl
