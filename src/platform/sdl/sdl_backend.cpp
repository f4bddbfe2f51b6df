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
        translateEvent(raw, translated_);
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
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const TRect& area : areas) {
        SDL_Rect rect{area.Left, area.Top, area.Width, area.Height};
        SDL_BlitSurface(source, &rect, target, &rect);
        rects.push_back(SDL_Rect{area.Left, area.Top, area.Width, area.Height});
    }
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(window_.handle(), rects.data(), static_cast<int>(rects.size()));
}

void SdlBackend::showError(const std::string& title, const std::string& text)
{
    showErrorBox(window_.handle(), title, text);
}

} // namespace platform::sdl
