/*
 * Steps the application over a span of virtual time by jumping from deadline to deadline,
 * repainting before each tick and once more at the target, where the clock ends.
 */
#include "platform/loop/headless.h"

#include <algorithm>

namespace platform {

void advanceVirtualTime(Application& application, const TimerService& timers, VirtualClock& clock, std::int64_t ms,
                        const std::function<bool(std::int64_t targetMs)>& fastForward,
                        const std::function<void(std::int64_t atMs)>& pace)
{
    const std::int64_t target = clock.nowMs() + ms;
    const auto moveTo = [&](std::int64_t at) {
        if (pace && at > clock.nowMs()) {
            pace(at);
        }
        clock.set(at);
    };
    for (;;) {
        const std::optional<std::int64_t> due = timers.nextDeadline();
        if (!due || *due > target || (fastForward && fastForward(target))) {
            break;
        }
        // The clock never moves back: a tick due at 90 with the clock at 100 runs at 100.
        moveTo(std::max(*due, clock.nowMs()));
        application.repaint();
        application.runDueTick();
    }
    moveTo(target);
    application.repaint();
}

} // namespace platform
