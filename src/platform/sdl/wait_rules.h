#pragma once
// What every platform's event wait shares (sdl_wait.h declares the wait, each platform's room
// sleeps its own way): how often SDL is pumped when nothing arrives, how long a failed wait pauses
// instead, and whether SDL's own queue already holds events.

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// SDL is pumped at least this often even when nothing arrives.
inline constexpr std::int64_t kUpkeepNs = 1'000'000'000;
// How long a failed wait sleeps instead: input is looked at this often until waits work again.
inline constexpr std::int64_t kFailedWaitPauseNs = 10'000'000;

inline bool sdlHasEvents()
{
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// After a wait that ended at `nowNs`, woken by something or not: whether the caller pumps SDL
// next, which it does when input may have come or SDL has not been pumped for kUpkeepNs.
// `lastPumpNs` keeps the moment of the last pump.
inline bool pumpDue(bool woken, std::int64_t nowNs, std::int64_t& lastPumpNs)
{
    if (!woken && nowNs - lastPumpNs < kUpkeepNs) {
        return false;
    }
    lastPumpNs = nowNs; // the caller pumps next
    return true;
}

} // namespace platform::sdl
