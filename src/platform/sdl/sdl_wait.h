#pragma once
// Sleeping until the window system has something for us or a deadline passes, to the nanosecond.
// On X11 the wait is a flush when Xlib holds unwritten requests (which also takes into Xlib's
// queue what the socket holds), a look at SDL's and Xlib's queues, and one ppoll() on the X
// connection with a nanosecond timeout: a wake-up as precise as clock_nanosleep's, and no event
// that reached the process left behind while it sleeps. On Windows it is the window thread's message wait on a waitable
// timer set to the deadline (windows/windows_wait.cpp). The browser has no wait: its call backs run the loop. SIGINT
// and SIGTERM end the game through SDL, which turns them into a quit event when pumped. On X11 they are blocked while
// the waiter lives and let in only by its ppoll(), atomically with the sleep: one that comes after SDL was last pumped
// stays pending until then and cuts the sleep short, instead of waiting for the next X event. A failing wait is told on
// stderr once (until one works again), and the game goes on, looking at its input every few milliseconds.

#include "platform/base/clock.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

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
    struct Sleeper; // the platform's own way of sleeping, in its room
    std::unique_ptr<Sleeper> sleeper_;
};

} // namespace platform::sdl
