#include "platform/sdl/sdl_backend.h"

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_message_box.h"

#include <algorithm>

namespace platform::sdl {

bool SdlBackend::pollInput(InputEvent& event)
{
    // SDL is pumped only after a wait said that something came: one read of the X connection for
    // all that waits, instead of one that fails with EAGAIN at every call.
    if (pending_.empty() && mayHaveInput_) {
        SDL_PumpEvents();
        mayHaveInput_ = false;
    }
    SDL_Event raw;
    while (pending_.empty() && SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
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

bool SdlBackend::waitForInput(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    if (!pending_.empty()) {
        return true;
    }
    mayHaveInput_ = waiter_.wait(clock, deadlineNs);
    return mayHaveInput_;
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
