#pragma once
// The page's clock: the monotonic clock with the time the page was hidden taken out. A hidden
// page pauses (web_loop.h): while it is paused this clock stands still, so every timer's
// countdown is where it was when the page was hidden and goes on from there when it is shown
// again; no period falls due, merges or is lost for the time it was hidden. No Emscripten here:
// the native tests check it.

#include "platform/base/clock.h"

#include <cstdint>

namespace platform::sdl {

class PageClock final : public Clock {
public:
    explicit PageClock(const Clock& source) : source_(source) {}

    [[nodiscard]] std::int64_t nowNs() const override;

    // Stops the clock where it is (nothing when it stands already).
    void pause();
    // Lets it run on from where it stopped (nothing when it runs).
    void resume();
    [[nodiscard]] bool paused() const { return paused_; }

private:
    const Clock& source_;
    std::int64_t pausedNs_ = 0; // the source's time when the clock stopped
    std::int64_t hiddenNs_ = 0; // all the time it stood, taken out of the source's
    bool paused_ = false;
};

} // namespace platform::sdl
