#pragma once
// Sleeping until the window system has something for us or a deadline passes, to the nanosecond.
// On X11 the wait is one ppoll() on the X connection with a nanosecond timeout: no read, no
// recvmsg that fails with EAGAIN, and a wake-up as precise as clock_nanosleep's. Elsewhere SDL's
// own wait sleeps the whole milliseconds and clock_nanosleep the rest.
// SIGINT and SIGTERM end the game through SDL, which turns them into a quit event when pumped.
// On X11 they are blocked while the waiter lives and let in only by its ppoll(), atomically with
// the sleep: one that comes after SDL was last pumped stays pending until then and cuts the
// sleep short, instead of waiting for the next X event. A failing wait is told on stderr once
// (until one works again), and the game goes on, looking at its input every few milliseconds.

#include "platform/clock.h"
#include "platform/sdl/sdl_failure.h"

#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <optional>

// Xlib's own tag for Display, declared so that Xlib's macros (None, Bool, Status) stay out of
// the files that include this one.
struct _XDisplay; // NOLINT(bugprone-reserved-identifier)

namespace platform::sdl {

class InputWaiter {
public:
    explicit InputWaiter(SDL_Window* window);
    ~InputWaiter();
    InputWaiter(const InputWaiter&) = delete;
    InputWaiter& operator=(const InputWaiter&) = delete;

    // Sleeps until `clock` reaches `deadlineNs` (for ever without one) or input may be waiting.
    // True when SDL should be pumped next: input arrived, a signal came, or SDL has not been
    // pumped for a while (pumping keeps the screen saver off and finishes focus changes).
    bool wait(const Clock& clock, std::optional<std::int64_t> deadlineNs);

private:
    bool waitOnX11(const Clock& clock, std::optional<std::int64_t> deadlineNs);
    bool waitWithSdl(const Clock& clock, std::optional<std::int64_t> deadlineNs);
    // Stands in for a wait that failed: sleeps, with the stop signals let in, until input is due
    // to be looked at again or until the deadline if that comes first. Returns as wait() does.
    bool pauseAfterFailure(const Clock& clock, std::optional<std::int64_t> deadlineNs) const;

    _XDisplay* display_ = nullptr; // null off X11
    int fd_ = -1;
    sigset_t sleepMask_{}; // the signal mask from before the waiter, which its sleeps use
    std::int64_t lastPumpNs_ = 0;
    PlayFailure waitFailure_{"cannot wait for input"};
};

} // namespace platform::sdl
