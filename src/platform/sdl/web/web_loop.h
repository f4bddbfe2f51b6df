#pragma once
// The event loop in the browser. A page cannot block, so the loop is run from the browser's own
// callbacks, one Application::step() at a time, the same step the desktop's blocking loop takes
// (application.h): the timer rules live in one place. Where the desktop waits, the browser is
// asked to call back as come_back.h decides: at the step's deadline (a timeout, on the page's
// monotonic clock, performance.now()), or at once when input arrives (SDL's event watch sees
// every event the page delivers); where the wait would return at once, the next step is taken
// at once, and after a turn of such steps the page gets its turn first.
//
// Why callbacks and not emscripten_set_main_loop or Asyncify: the main loop runs once per
// displayed frame (about 16.7 ms), coarser than the timers' 10 ms resolution, and ticks would
// merge that never merge on the desktop; Asyncify would let run() block, but it unwinds and
// rewinds the stack at every wait, makes the code larger and slower, and its sleep cannot be cut
// short by input. Each timeout is armed from a message task of its own, so that a chain of
// timeouts is never held to the browser's 4 ms minimum for nested timeouts.
//
// A programming error (any exception but the PlatformError that the loop shows in the error box)
// ends the loop with one line on the console's error output, as on the desktop, and a message on
// the page (page_failure.h). A JavaScript exception that passes through a step (the page's canvas
// refusing a frame, say) is caught by the call back: said once, on the page and the console, and
// the loop goes on; a second one before a step has ended well ends the loop, as visibly.
//
// A hidden page pauses, as the browser's rule beside the desktop's (a covered or minimised window
// races on): the page's clock (page_clock.h) stands still while it is hidden and no call back is
// asked for, so no tick runs, and every countdown goes on from where it was when the page is shown
// again. Input that arrives meanwhile waits in SDL's queue until then.
//
// Game pads are looked at as the desktop's backend looks at them (gamepad.h): the wait is cut
// short for the next look and the next repeat, and a look that falls due counts as input.

#include "platform/base/clock.h"
#include "platform/loop/application.h"
#include "platform/sdl/web/come_back.h"
#include "platform/sdl/web/page_clock.h"
#include "platform/sdl/web/web_backend.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform::sdl {

class WebLoop {
public:
    WebLoop(Application& application, WebBackend& backend, PageClock& clock);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // The start-up tick and the first round; the rest runs from the browser's call backs.
    void start(TTimer& startupTimer);
    // The browser's call back.
    void resume();
    // A JavaScript exception passed through the last call back's steps: true when the loop goes
    // on (the first since a step ended well), false when it has ended.
    bool stepFailed();
    // The page was hidden or shown again.
    void pageHidden(bool hidden);

private:
    static int inputArrived(void* loop, SDL_Event* event);
    void runSteps(bool inputCame);

    Application& application_;
    WebBackend& backend_;
    PageClock& clock_;
    bool stepping_ = false;
    bool stopped_ = false;
    bool hidden_ = false;
    bool lastStepFailed_ = false;
};

} // namespace platform::sdl
