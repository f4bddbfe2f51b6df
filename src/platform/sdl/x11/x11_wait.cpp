#include "platform/sdl/sdl_wait.h"

#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/wait_rules.h"
#include "platform/sdl/wayland/wayland_connection.h"
#include "platform/sdl/x11/scheduler_slice.h"
#include "platform/sdl/x11/x11_handles.h"
#include "platform/sdl/x11/x11_structure_budget.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <limits>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>

// Xlib's public header hides its output buffer; Xlibint.h, Xlib's header for extensions, names it.
// It also defines min and max as macros, which would break any standard header after it.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace platform::sdl {
namespace {

timespec toTimespec(std::int64_t ns)
{
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// Whether Xlib holds requests it has not written to the connection yet.
bool xlibHoldsRequests(const Display* display)
{
    return display->bufptr != display->buffer;
}

// The timeout that wakes ppoll() at `restNs` from now. The kernel may end a poll's sleep up to its
// slack late: the timer slack (1 us, set below) or, when that is more, a thousandth of the
// timeout (about 10 us at a 10 ms tick). Asking for that much less puts its latest wake-up on the
// deadline; an earlier one finds no tick due yet and sleeps the few microseconds left.
std::int64_t pollTimeoutNs(std::int64_t restNs)
{
    return restNs - restNs / 1001;
}

sigset_t stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP); // taken as SIGTERM (hangup.h)
    return signals;
}

// Sleeps until `clock` reaches `untilNs`, to an absolute time on CLOCK_MONOTONIC. False when a
// signal cut it short.
bool sleepUntil(const Clock& clock, std::int64_t untilNs)
{
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    const std::int64_t rest = untilNs - clock.nowNs();
    if (rest <= 0) {
        return true;
    }
    const std::int64_t until = static_cast<std::int64_t>(monotonic.tv_sec) * 1'000'000'000 + monotonic.tv_nsec + rest;
    const timespec absolute = toTimespec(until);
    return clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &absolute, nullptr) == 0;
}

} // namespace

struct InputWaiter::Sleeper {
    bool waitOnX11(const Clock& clock, std::optional<std::int64_t> deadlineNs);
    bool waitWithSdl(const Clock& clock, std::optional<std::int64_t> deadlineNs);
    // Stands in for a wait that failed: sleeps, with the stop signals let in, until input is due
    // to be looked at again or until the deadline if that comes first. Returns as wait() does.
    bool pauseAfterFailure(const Clock& clock, std::optional<std::int64_t> deadlineNs) const;

    _XDisplay* display = nullptr; // null off X11
    int fd = -1;
    sigset_t sleepMask{}; // the signal mask from before the waiter, which its sleeps use
    std::int64_t lastPumpNs = 0;
    PlayFailure waitFailure{"cannot wait for input"};
};

InputWaiter::InputWaiter(SDL_Window* window) : sleeper_(std::make_unique<Sleeper>())
{
    Sleeper& s = *sleeper_;
    // The kernel may wake a sleeper up to its timer slack late (50 us unless told), to group
    // wake-ups; a tick's moment matters more here than the little power that saves.
    prctl(PR_SET_TIMERSLACK, 1000UL);
    // Nor should it wait behind a neighbour's long slice once it is woken.
    askForSchedulerSlice();
    pthread_sigmask(SIG_SETMASK, nullptr, &s.sleepMask);
    if (const auto handles = x11HandlesOf(window)) {
        s.display = handles->display;
        s.fd = ConnectionNumber(s.display);
        const sigset_t signals = stopSignals();
        pthread_sigmask(SIG_BLOCK, &signals, &s.sleepMask);
    }
}

InputWaiter::~InputWaiter()
{
    // One that came since the last sleep reaches SDL's handler now, while SDL still runs.
    pthread_sigmask(SIG_SETMASK, &sleeper_->sleepMask, nullptr);
}

bool InputWaiter::wait(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    checkWaylandConnection(); // before SDL's wait could read, or spin on, a dead connection
    Sleeper& s = *sleeper_;
    const bool woken =
        s.display != nullptr ? s.waitOnX11(clock, deadlineNs) : sdlHasEvents() || s.waitWithSdl(clock, deadlineNs);
    structurePumpComing(); // whatever the wait says: a pad may want a pump all the same
    return pumpDue(woken, clock.nowNs(), s.lastPumpNs);
}

bool InputWaiter::Sleeper::waitOnX11(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    // Requests still buffered go out before we sleep. Xlib over XCB reads as it flushes: XFlush
    // ends by moving whatever the socket holds into Xlib's queue. So the queues are counted after
    // it, never before: an event that came between a count and the flush would wait in Xlib's
    // queue while the ppoll() slept on an empty socket, for ever without a deadline. With nothing
    // buffered (a present ends with a round trip, which writes everything) there is no flush: its
    // read costs system calls at every wait, and an event left on the socket wakes the ppoll()
    // itself. Events that Xlib read along with a reply sit in its queue, which is counted. With
    // input waiting already the ppoll() does not sleep: it only lets a stop signal in.
    for (;;) {
        if (xlibHoldsRequests(display)) {
            XFlush(display);
        }
        const bool waiting = sdlHasEvents() || XEventsQueued(display, QueuedAlready) > 0;
        timespec timeout{};
        if (!waiting && deadlineNs) {
            timeout = toTimespec(pollTimeoutNs(std::max<std::int64_t>(0, *deadlineNs - clock.nowNs())));
        }
        pollfd connection{fd, POLLIN, 0};
        // Readable, a signal or a broken connection (SDL finds out what is wrong): all for SDL to
        // look at. 0 is the deadline.
        const int result = ppoll(&connection, 1, waiting || deadlineNs ? &timeout : nullptr, &sleepMask);
        if (result < 0 && errno != EINTR) {
            waitFailure.failed(std::strerror(errno));
            return pauseAfterFailure(clock, deadlineNs);
        }
        waitFailure.succeeded();
        // A present's completion (x11_shm_presenter.h) is Xlib's to take as it reads, and leaves
        // nothing for SDL: then the sleep goes on.
        if (!waiting && result == 1 && connection.revents == POLLIN &&
            XEventsQueued(display, QueuedAfterReading) == 0 && !sdlHasEvents()) {
            continue;
        }
        return waiting || result != 0;
    }
}

bool InputWaiter::Sleeper::waitWithSdl(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    // SDL_WaitEventTimeout returns 0 both for an error and for the end of the time: its error
    // text tells them apart.
    SDL_ClearError();
    if (!deadlineNs) {
        if (SDL_WaitEvent(nullptr) == 0) {
            waitFailure.failed(SDL_GetError());
            return pauseAfterFailure(clock, deadlineNs);
        }
        waitFailure.succeeded();
        return true;
    }
    // SDL's wait in whole milliseconds, stopping short of the deadline; then the exact rest.
    const std::int64_t wholeMs = (*deadlineNs - clock.nowNs()) / Clock::kNsPerMs - 1;
    if (wholeMs > 0) {
        if (SDL_WaitEventTimeout(
                nullptr, static_cast<int>(std::min<std::int64_t>(wholeMs, std::numeric_limits<int>::max()))) != 0) {
            waitFailure.succeeded();
            return true;
        }
        if (const char* reason = SDL_GetError(); reason != nullptr && *reason != '\0') {
            waitFailure.failed(reason);
            return pauseAfterFailure(clock, deadlineNs);
        }
        waitFailure.succeeded();
    }
    if (!sleepUntil(clock, *deadlineNs)) {
        return true; // a signal: SDL may have a quit event for it
    }
    return sdlHasEvents();
}

bool InputWaiter::Sleeper::pauseAfterFailure(const Clock& clock, std::optional<std::int64_t> deadlineNs) const
{
    // Input is looked at every kFailedWaitPauseNs; a tick due before then runs first, on time.
    const std::int64_t lookNs = lastPumpNs + kFailedWaitPauseNs;
    if (clock.nowNs() >= lookNs) {
        return true;
    }
    const bool tickFirst = deadlineNs && *deadlineNs <= lookNs;
    sigset_t blocked;
    pthread_sigmask(SIG_SETMASK, &sleepMask, &blocked); // the stop signals come in meanwhile
    const bool slept = sleepUntil(clock, tickFirst ? *deadlineNs : lookNs);
    pthread_sigmask(SIG_SETMASK, &blocked, nullptr);
    return !slept || !tickFirst;
}

} // namespace platform::sdl
