#include "platform/sdl/web/web_loop.h"

#include "platform/base/program_name.h"
#include "platform/sdl/web/page_failure.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>

namespace {

platform::sdl::WebLoop* theLoop = nullptr; // the browser's call back finds the loop here

} // namespace

// Asks the page to call brivona_resume after `delayMs` (none when negative), replacing the call
// back asked for before. The timeout is armed from a message task, whose timeouts are not nested.
// A JavaScript exception out of the steps is caught here, where it would otherwise leave the loop
// stepping for good: the loop is told (brivona_step_failed) and the page says it once.
// A JavaScript function, which clang-format would break.
// clang-format off
EM_JS(void, brivona_call_back_after, (double delayMs), {
    const loop = Module.brivonaLoop || (Module.brivonaLoop = {generation: 0, channel: new MessageChannel()});
    const generation = ++loop.generation;
    if (delayMs < 0) {
        return;
    }
    function call() {
        if (generation === loop.generation) {
            loop.generation++;
            try {
                Module._brivona_resume();
            } catch (error) {
                const goesOn = Module._brivona_step_failed() !== 0;
                const detail = "exception in the game loop: " + ((error && error.stack) || error);
                console.error("brivona: " + detail);
                if (Module.brivonaFailed) {
                    Module.brivonaFailed(detail, !goesOn);
                }
            }
        }
    }
    loop.channel.port1.onmessage = function(message) {
        if (message.data !== loop.generation) {
            return;
        }
        if (delayMs === 0) {
            call();
        } else {
            setTimeout(call, delayMs);
        }
    };
    loop.channel.port2.postMessage(generation);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void brivona_resume()
{
    if (theLoop != nullptr) {
        theLoop->resume();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE int brivona_step_failed()
{
    return theLoop != nullptr && theLoop->stepFailed() ? 1 : 0;
}

namespace {

EM_BOOL visibilityChanged(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* /*userData*/)
{
    if (theLoop != nullptr) {
        theLoop->pageHidden(event->hidden != 0);
    }
    return EM_FALSE;
}

} // namespace

namespace platform::sdl {

WebLoop::WebLoop(Application& application, WebBackend& backend, PageClock& clock)
    : application_(application), backend_(backend), clock_(clock)
{
    theLoop = this;
    SDL_AddEventWatch(&WebLoop::inputArrived, this);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &visibilityChanged);
}

WebLoop::~WebLoop()
{
    SDL_DelEventWatch(&WebLoop::inputArrived, this);
    brivona_call_back_after(-1);
    theLoop = nullptr;
}

void WebLoop::start(TTimer& startupTimer)
{
    application_.startupTick(startupTimer);
    runSteps(false);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden != 0) {
        pageHidden(true); // opened behind another tab: the first round is drawn, then it waits
    }
}

void WebLoop::resume()
{
    if (hidden_) {
        return;
    }
    clock_.resume(); // shown again: the clock goes on with the first step, what came before counts as hidden
    runSteps(backend_.woke(clock_));
}

void WebLoop::pageHidden(bool hidden)
{
    if (stopped_ || hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        clock_.pause();
        brivona_call_back_after(-1);
        return;
    }
    // Called back rather than stepped here, and the clock goes on in the call back: the page's
    // other listeners see the page as it was.
    brivona_call_back_after(0);
}

bool WebLoop::stepFailed()
{
    stepping_ = false;
    if (stopped_) {
        return false;
    }
    if (lastStepFailed_) {
        stopped_ = true;
        brivona_call_back_after(-1);
        return false;
    }
    lastStepFailed_ = true;
    brivona_call_back_after(0);
    return true;
}

int WebLoop::inputArrived(void* loop, SDL_Event* /*event*/)
{
    auto* self = static_cast<WebLoop*>(loop);
    // Events pushed while the steps run are taken by them; one the page delivers between call
    // backs ends the wait at once; one that comes while the page is hidden waits for its return.
    if (!self->stepping_ && !self->stopped_ && !self->hidden_) {
        brivona_call_back_after(0);
    }
    return 1;
}

void WebLoop::runSteps(bool inputCame)
{
    if (stopped_) {
        return;
    }
    stepping_ = true;
    const std::int64_t beganNs = clock_.nowNs();
    try {
        while (true) {
            const std::optional<std::int64_t> deadlineNs = backend_.wakeBy(application_.step(inputCame));
            if (application_.closed()) {
                stopped_ = true;
                break;
            }
            const ComeBack next = comeBackAfterStep(deadlineNs, backend_.inputWaiting(), clock_.nowNs(), beganNs);
            if (next.kind == ComeBack::Kind::StepNow) {
                // The wait ends at once: with input (a look at the pads that fell due counts), or a tick.
                inputCame = backend_.woke(clock_);
                continue;
            }
            // -1: no call back but the one input asks for.
            brivona_call_back_after(next.kind == ComeBack::Kind::OnInput ? -1.0 : static_cast<double>(next.delayMs));
            break;
        }
    } catch (const std::exception& error) {
        stopped_ = true;
        std::fprintf(stderr, "%s: %s\n", platform::programName(), error.what());
        tellPage(error.what(), true);
    }
    lastStepFailed_ = false;
    stepping_ = false;
}

} // namespace platform::sdl
