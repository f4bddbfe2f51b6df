#pragma once
// The event loop in the browser. A page cannot block, so the loop is run from the browser's own
// callbacks, one Application::step() at a time, the same step the desktop's blocking loop takes
// (application.h): the timer rules live in one place. Where the desktop waits, the browser is
// asked to call back at the step's deadline (a timeout, to the whole millisecond rounded up on
// the page's monotonic clock, performance.now()), or at once when input arrives (SDL's event
// watch sees every event the page delivers). A call back that finds the deadline passed, or
// input waiting, takes the next step at once, as the desktop's wait returns at once; after 8 ms of
// such steps it gives the page a turn (a paint, the input) and carries on with a call back at once.
//
// Why callbacks and not emscripten_set_main_loop or Asyncify: the main loop runs once per
// displayed frame (about 16.7 ms), coarser than the timers' 10 ms resolution, and ticks would
// merge that never merge on the desktop; Asyncify would let run() block, but it unwinds and
// rewinds the stack at every wait, makes the code larger and slower, and its sleep cannot be cut
// short by input. Each timeout is armed from a message task of its own, so that a chain of
// timeouts is never held to the browser's 4 ms minimum for nested timeouts.
//
// A programming error (any exception but the PlatformError that the loop shows in the error box)
// ends the loop with one line on the console's error output, as on the desktop.

#include "platform/base/clock.h"
#include "platform/loop/application.h"
#include "platform/sdl/web/web_backend.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform::sdl {

class WebLoop {
public:
    WebLoop(Application& application, WebBackend& backend, const Clock& clock);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // The start-up tick and the first round; the rest runs from the browser's call backs.
    void start(TTimer& startupTimer);
    // The browser's call back.
    void resume();

    // How long the steps of one call back may run before the page gets a turn.
    static constexpr std::int64_t kTurnNs = 8'000'000;

private:
    static int inputArrived(void* loop, SDL_Event* event);
    void runSteps(bool inputCame);
    void comeBackAt(std::optional<std::int64_t> deadlineNs);

    Application& application_;
    WebBackend& backend_;
    const Clock& clock_;
    bool stepping_ = false;
    bool stopped_ = false;
};

} // namespace platform::sdl
