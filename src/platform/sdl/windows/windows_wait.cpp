// The wait on Windows: SDL's own, which sleeps in the window thread's message wait until a message
// comes or the time is up. Windows' timers count whole milliseconds (SDL asks for 1 ms periods),
// so the wait ends at the first whole millisecond at or after the deadline, never before it: an
// early end would only have the loop wait again. Ctrl+C in a console reaches SDL as a quit event.

#include "platform/sdl/sdl_wait.h"

#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/wait_rules.h"

#include <algorithm>
#include <limits>

namespace platform::sdl {
namespace {

// Whole milliseconds, rounded up, for SDL's waits.
int wholeMsAfter(std::int64_t ns)
{
    const std::int64_t ms = (std::max<std::int64_t>(0, ns) + Clock::kNsPerMs - 1) / Clock::kNsPerMs;
    return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
}

} // namespace

struct InputWaiter::Sleeper {
    bool waitWithSdl(const Clock& clock, std::optional<std::int64_t> deadlineNs);
    // Stands in for a wait that failed: sleeps until input is due to be looked at again, or until
    // the deadline if that comes first. Returns as wait() does.
    bool pauseAfterFailure(const Clock& clock, std::optional<std::int64_t> deadlineNs) const;

    std::int64_t lastPumpNs = 0;
    PlayFailure waitFailure{"cannot wait for input"};
};

InputWaiter::InputWaiter(SDL_Window* /*window*/) : sleeper_(std::make_unique<Sleeper>())
{
}

InputWaiter::~InputWaiter() = default;

bool InputWaiter::wait(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    Sleeper& s = *sleeper_;
    const bool woken = sdlHasEvents() || s.waitWithSdl(clock, deadlineNs);
    return pumpDue(woken, clock.nowNs(), s.lastPumpNs);
}

bool InputWaiter::Sleeper::waitWithSdl(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    // SDL_WaitEventTimeout returns 0 both for an error and for the end of the time: its error
    // text tells them apart.
    SDL_ClearError();
    int result = 0;
    if (!deadlineNs) {
        result = SDL_WaitEvent(nullptr);
    } else {
        const std::int64_t restNs = *deadlineNs - clock.nowNs();
        if (restNs <= 0) {
            return false;
        }
        result = SDL_WaitEventTimeout(nullptr, wholeMsAfter(restNs));
    }
    if (result != 0) {
        waitFailure.succeeded();
        return true;
    }
    if (const char* reason = SDL_GetError(); reason != nullptr && *reason != '\0') {
        waitFailure.failed(reason);
        return pauseAfterFailure(clock, deadlineNs);
    }
    waitFailure.succeeded();
    return false;
}

bool InputWaiter::Sleeper::pauseAfterFailure(const Clock& clock, std::optional<std::int64_t> deadlineNs) const
{
    // Input is looked at every kFailedWaitPauseNs; a tick due before then runs first.
    const std::int64_t lookNs = lastPumpNs + kFailedWaitPauseNs;
    const std::int64_t now = clock.nowNs();
    if (now >= lookNs) {
        return true;
    }
    const bool tickFirst = deadlineNs && *deadlineNs <= lookNs;
    SDL_Delay(static_cast<Uint32>(wholeMsAfter((tickFirst ? *deadlineNs : lookNs) - now)));
    return !tickFirst;
}

} // namespace platform::sdl
