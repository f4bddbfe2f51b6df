#include "platform/sdl/sdl_wait.h"

#include "platform/sdl/sdl_x11_handles.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <poll.h>
#include <sys/prctl.h>

namespace platform::sdl {
namespace {

// SDL is pumped at least this often even when nothing arrives.
constexpr std::int64_t kUpkeepNs = 1'000'000'000;

timespec toTimespec(std::int64_t ns)
{
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

bool sdlHasEvents()
{
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

} // namespace

InputWaiter::InputWaiter(SDL_Window* window)
{
    // The kernel may wake a sleeper up to its timer slack late (50 us unless told), to group
    // wake-ups; a tick's moment matters more here than the little power that saves.
    prctl(PR_SET_TIMERSLACK, 1000UL);
    if (const auto handles = x11HandlesOf(window)) {
        display_ = handles->display;
        fd_ = ConnectionNumber(display_);
    }
}

bool InputWaiter::wait(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    const bool woken =
        sdlHasEvents() || (display_ != nullptr ? waitOnX11(clock, deadlineNs) : waitWithSdl(clock, deadlineNs));
    const std::int64_t now = clock.nowNs();
    if (!woken && now - lastPumpNs_ < kUpkeepNs) {
        return false;
    }
    lastPumpNs_ = now; // the caller pumps next
    return true;
}

bool InputWaiter::waitOnX11(const Clock& clock, std::optional<std::int64_t> deadlineNs) const
{
    // Events that Xlib read along with a reply (a present waits for one) sit in its queue, not in
    // the socket.
    if (XEventsQueued(display_, QueuedAlready) > 0) {
        return true;
    }
    XFlush(display_); // requests still buffered go out before we sleep
    pollfd connection{fd_, POLLIN, 0};
    timespec timeout{};
    if (deadlineNs) {
        timeout = toTimespec(std::max<std::int64_t>(0, *deadlineNs - clock.nowNs()));
    }
    // Readable, a signal (SDL turns SIGINT and SIGTERM into a quit event when pumped) or a broken
    // connection (SDL finds out what is wrong): all for SDL to look at. 0 is the deadline.
    return ppoll(&connection, 1, deadlineNs ? &timeout : nullptr, nullptr) != 0;
}

bool InputWaiter::waitWithSdl(const Clock& clock, std::optional<std::int64_t> deadlineNs) const
{
    if (!deadlineNs) {
        SDL_WaitEvent(nullptr);
        return true;
    }
    // SDL's wait in whole milliseconds, stopping short of the deadline; then the exact rest, to
    // an absolute time on CLOCK_MONOTONIC.
    const std::int64_t wholeMs = (*deadlineNs - clock.nowNs()) / Clock::kNsPerMs - 1;
    if (wholeMs > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(
                                                         wholeMs, std::numeric_limits<int>::max()))) != 0) {
        return true;
    }
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    const std::int64_t rest = *deadlineNs - clock.nowNs();
    if (rest > 0) {
        const std::int64_t until =
            static_cast<std::int64_t>(monotonic.tv_sec) * 1'000'000'000 + monotonic.tv_nsec + rest;
        const timespec absolute = toTimespec(until);
        if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &absolute, nullptr) != 0) {
            return true; // a signal: SDL may have a quit event for it
        }
    }
    return sdlHasEvents();
}

} // namespace platform::sdl
