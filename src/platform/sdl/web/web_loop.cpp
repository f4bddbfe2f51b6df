#include "platform/sdl/web/web_loop.h"

#include "platform/base/program_name.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>

namespace {

platform::sdl::WebLoop* theLoop = nullptr; // the browser's call back finds the loop here

} // namespace

// Asks the page to call brivona_resume after `delayMs` (none when negative), replacing the call
// back asked for before. The timeout is armed from a message task, whose timeouts are not nested.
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
            Module._brivona_resume();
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

namespace platform::sdl {

WebLoop::WebLoop(Application& application, WebBackend& backend, const Clock& clock)
    : application_(application), backend_(backend), clock_(clock)
{
    theLoop = this;
    SDL_AddEventWatch(&WebLoop::inputArrived, this);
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
}

void WebLoop::resume()
{
    runSteps(backend_.inputWaiting());
}

int WebLoop::inputArrived(void* loop, SDL_Event* /*event*/)
{
    auto* self = static_cast<WebLoop*>(loop);
    // Events pushed while the steps run are taken by them; one the page delivers between call
    // backs ends the wait at once.
    if (!self->stepping_ && !self->stopped_) {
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
            const std::optional<std::int64_t> deadlineNs = application_.step(inputCame);
            if (application_.closed()) {
                stopped_ = true;
                break;
            }
            inputCame = backend_.inputWaiting();
            const ComeBack next = comeBackAfterStep(deadlineNs, inputCame, clock_.nowNs(), beganNs);
            if (next.kind == ComeBack::Kind::StepNow) {
                continue;
            }
            // -1: no call back but the one input asks for.
            brivona_call_back_after(next.kind == ComeBack::Kind::OnInput ? -1.0 : static_cast<double>(next.delayMs));
            break;
        }
    } catch (const std::exception& error) {
        stopped_ = true;
        std::fprintf(stderr, "%s: %s\n", platform::programName(), error.what());
    }
    stepping_ = false;
}

} // namespace platform::sdl
