/*
 * Drives the form from one loop: take all waiting input, repaint what the scene has marked, run at
 * most one due tick, and sleep only when no tick ran. Handlers reach the form or the timers
 * through guarded(), which turns an exception into an error message so the loop goes on. Repaints
 * share one frame, updated area by area.
 */
#include "platform/application.h"

#include "platform/compositor.h"

#include <algorithm>
#include <exception>
#include <string>
#include <type_traits>

namespace platform {

Application::Application(std::string title, TCustomForm& form, TimerService& timers, Backend& backend)
    : title_(std::move(title)), form_(form), timers_(timers), backend_(backend),
      frame_(form.scene().clientRect().Width, form.scene().clientRect().Height)
{
    form_.scene().setImmediateRepaint([this](TRect area) { repaintNow(area); });
    // Marks the whole client area, so the first repaint fills the entire frame.
    form_.scene().invalidateAll();
}

int Application::run(TTimer& startupTimer)
{
    startupTick(startupTimer);
    while (!closed_) {
        InputEvent event;
        while (!closed_ && backend_.pollInput(event)) {
            handle(event);
        }
        if (closed_) {
            break;
        }
        repaint();
        if (runDueTick()) {
            continue;
        }
        const std::optional<std::int64_t> deadline = timers_.nextDeadline();
        std::optional<std::int64_t> timeout;
        if (deadline) {
            // A deadline of 1200 ms at time 1185 waits 15 ms; an overdue one waits 0, not a
            // negative time. Without a deadline the timeout stays empty.
            timeout = std::max<std::int64_t>(0, *deadline - timers_.clock().nowMs());
        }
        backend_.waitForInput(timeout);
    }
    return 0;
}

void Application::startupTick(TTimer& timer)
{
    guarded([&] { timers_.tickNow(timer); }, "the start-up tick");
}

void Application::handle(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::Close:
        closed_ = true;
        break;
    case InputEvent::Kind::Expose:
        form_.scene().invalidateAll();
        break;
    default:
        guarded([&] { form_.dispatch(event); }, "an input event");
        break;
    }
}

void Application::repaint()
{
    if (!form_.scene().needsRepaint()) {
        return;
    }
    const std::vector<TRect> areas = form_.scene().takeDirtyRects();
    for (const TRect& area : areas) {
        compose(form_, frame_, area);
    }
    backend_.present(frame_, areas);
}

bool Application::runDueTick()
{
    bool ran = false;
    guarded(
        [&] {
            // A handler that raises thus still counts as a tick, and run() goes round again to
            // repaint before it sleeps.
            ran = true; // stays true when the tick's handler raises
            ran = timers_.runOneDueTick();
            return ran;
        },
        "a timer tick");
    return ran;
}

void Application::repaintNow(TRect area)
{
    compose(form_, frame_, area);
    backend_.present(frame_, {area});
}

template <typename Handler>
void Application::guarded(Handler&& handler, const char* what)
{
    bool ran = true;
    try {
        // A handler returning bool can report that nothing ran, which skips the hook below.
        if constexpr (std::is_same_v<decltype(handler()), bool>) {
            ran = handler();
        } else {
            handler();
        }
    } catch (const std::exception& error) {
        // After the first error the hook is dropped for good, while later handlers still run.
        afterHandler_ = nullptr;
        backend_.showError(title_, std::string(error.what()) + ".");
        return;
    }
    if (ran && afterHandler_) {
        afterHandler_(std::string(what) + " at " + std::to_string(timers_.clock().nowMs()) + " ms");
    }
}

} // namespace platform
