#pragma once
// Sleeping until the window system has something for us or a deadline passes, to the nanosecond.
// On X11 the wait is one ppoll() on the X connection with a nanosecond timeout: no read, no
// recvmsg that fails with EAGAIN, and a wake-up as precise as clock_nanosleep's. Elsewhere SDL's
// own wait sleeps the whole milliseconds and clock_nanosleep the rest.

#include "platform/clock.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

struct _XDisplay;

namespace platform::sdl {

class InputWaiter {
public:
    explicit InputWaiter(SDL_Window* window);

    // Sleeps until `clock` reaches `deadlineNs` (for ever without one) or input may be waiting.
    // True when SDL should be pumped next: input arrived, a signal came, or SDL has not been
    // pumped for a while (pumping keeps the screen saver off and finishes focus changes).
    bool wait(const Clock& clock, std::optional<std::int64_t> deadlineNs);

private:
    bool waitOnX11(const Clock& clock, std::optional<std::int64_t> deadlineNs) const;
    bool waitWithSdl(const Clock& clock, std::optional<std::int64_t> deadlineNs) const;

    _XDisplay* display_ = nullptr; // null off X11
    int fd_ = -1;
    std::int64_t lastPumpNs_ = 0;
};

} // namespace platform::sdl
