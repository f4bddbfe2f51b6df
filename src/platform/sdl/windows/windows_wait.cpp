// The wait on Windows: the window thread's message wait (MsgWaitForMultipleObjectsEx) on a
// waitable timer set to the deadline, in the timer's 100 ns units. SDL's own timed wait is a
// window timer (SetTimer), which Windows never runs sooner than 10 ms (USER_TIMER_MINIMUM): a
// tick due in 3 ms came 7 ms late. A high-resolution waitable timer (Windows 10 1803 and later)
// ends the wait within a fraction of a millisecond of the deadline; where the system has none, a
// plain waitable timer does, at the whole milliseconds of SDL's 1 ms timer period. Ctrl+C in a
// console reaches SDL as a quit event.

#include "platform/sdl/sdl_wait.h"

#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/wait_rules.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>

namespace platform::sdl {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002 // Windows 10 1803; MinGW's headers lack it
#endif

// Whole milliseconds, rounded up.
int wholeMsAfter(std::int64_t ns)
{
    const std::int64_t ms = (std::max<std::int64_t>(0, ns) + Clock::kNsPerMs - 1) / Clock::kNsPerMs;
    return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
}

HANDLE makeDeadlineTimer()
{
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return timer != nullptr ? timer : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

std::string systemErrorText(DWORD code)
{
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason.empty() ? "system error " + std::to_string(code) : reason;
}

} // namespace

struct InputWaiter::Sleeper {
    Sleeper() : deadlineTimer(makeDeadlineTimer()) {}
    ~Sleeper()
    {
        if (deadlineTimer != nullptr) {
            CloseHandle(deadlineTimer);
        }
    }
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;

    // Sleeps until a message comes (true) or the deadline (false).
    bool waitForMessages(const Clock& clock, std::optional<std::int64_t> deadlineNs);
    // Stands in for a wait that failed: sleeps until input is due to be looked at again, or until
    // the deadline if that comes first. Returns as wait() does.
    bool pauseAfterFailure(const Clock& clock, std::optional<std::int64_t> deadlineNs) const;

    HANDLE deadlineTimer; // none when the system would give none: the wait's own timeout serves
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
    const bool woken = sdlHasEvents() || s.waitForMessages(clock, deadlineNs);
    return pumpDue(woken, clock.nowNs(), s.lastPumpNs);
}

bool InputWaiter::Sleeper::waitForMessages(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    DWORD timers = 0;
    DWORD timeoutMs = INFINITE;
    if (deadlineNs) {
        const std::int64_t restNs = *deadlineNs - clock.nowNs();
        if (restNs <= 0) {
            return false;
        }
        LARGE_INTEGER due{};
        due.QuadPart = -((restNs + 99) / 100); // negative: relative to now
        if (deadlineTimer != nullptr && SetWaitableTimer(deadlineTimer, &due, 0, nullptr, nullptr, FALSE) != 0) {
            timers = 1;
        } else {
            timeoutMs = static_cast<DWORD>(wholeMsAfter(restNs));
        }
    }
    // Messages already in the queue count too (MWMO_INPUTAVAILABLE): SDL's pump leaves those that
    // came while it ran for the next one.
    const DWORD result = MsgWaitForMultipleObjectsEx(timers, timers != 0 ? &deadlineTimer : nullptr, timeoutMs,
                                                     QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_FAILED) {
        waitFailure.failed(systemErrorText(GetLastError()));
        return pauseAfterFailure(clock, deadlineNs);
    }
    waitFailure.succeeded();
    return result == WAIT_OBJECT_0 + timers;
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
