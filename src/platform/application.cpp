#include "platform/application.h"

#include "platform/compositor.h"

#include <algorithm>
#include <exception>

namespace platform {

Application::Application(std::string title, TCustomForm& form, TimerService& timers, Backend& backend)
    : title_(std::move(title)), form_(form), timers_(timers), backend_(backend),
      frame_(form.scene().clientRect().Width, form.scene().clientRect().Height)
{
    form_.scene().setImmediateRepaint([this](TRect area) { repaintNow(area); });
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
            timeout = std::max<std::int64_t>(0, *deadline - timers_.clock().nowMs());
        }
        backend_.waitForInput(timeout);
    }
    return 0;
}

void Application::startupTick(TTimer& timer)
{
    guarded([&] { timers_.tickNow(timer); });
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
        guarded([&] { form_.dispatch(event); });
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
    guarded([&] {
        ran = true; // stays true when the tick's handler raises
        ran = timers_.runOneDueTick();
    });
    return ran;
}

void Application::repaintNow(TRect area)
{
    compose(form_, frame_, area);
    backend_.present(frame_, {area});
}

template <typename Handler>
void Application::guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        backend_.showError(title_, std::string(error.what()) + ".");
    }
}

} // namespace platform
