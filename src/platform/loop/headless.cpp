/*
 * Steps the loop through virtual time, repainting before each tick and once more at the target
 * time.
 */
#include "platform/loop/headless.h"

#include <algorithm>

namespace platform {

void advanceVirtualTime(Application& application, const TimerService& timers, VirtualClock& clock, std::int64_t ms,
                        const std::function<bool(std::int64_t targetMs)>& fastForward)
{
    const std::int64_t target = clock.nowMs() + ms;
    for (;;) {
        const std::optional<std::int64_t> due = timers.nextDeadline();
        if (!due || *due > target || (fastForward && fastForward(target))) {
            break;
        }
        // A deadline may already lie behind the clock, which must not run backwards: due 90 at
        // time 100 stays at 100.
        clock.set(std::max(*due, clock.nowMs()));
        application.repaint();
        application.runDueTick();
    }
    clock.set(target);
    application.repaint();
}

} // namespace platform
