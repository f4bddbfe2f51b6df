/*
 * Sums the paused spans into one offset and subtracts it from the source's time, so readings go on
 * without a jump.
 */
#include "platform/sdl/web/page_clock.h"

namespace platform::sdl {

std::int64_t PageClock::nowNs() const
{
    return (paused_ ? pausedNs_ : source_.nowNs()) - hiddenNs_;
}

void PageClock::pause()
{
    if (!paused_) {
        pausedNs_ = source_.nowNs();
        paused_ = true;
    }
}

void PageClock::resume()
{
    if (paused_) {
        // Stopped at 100 and resumed at 150, 50 more is subtracted: the reading is still 100.
        hiddenNs_ += source_.nowNs() - pausedNs_;
        paused_ = false;
    }
}

} // namespace platform::sdl
