#include "platform/loop/application.h"

#include "platform/base/platform_error.h"
#include "platform/controls/compositor.h"

#include <algorithm>
#include <exception>
#include <string>
#include <type_traits>

namespace platform {

Application::Application(std::string title, TCustomForm& form, TimerService& timers, Backend& backend)
    : title_(std::move(title)), form_(form), timers_(timers), backend_(backend),
      frame_(form.scene().clientRect().Width, form.scene().clientRect().Height)
{
    // The scene now holds a callback into this object. The form is only referenced and can outlive
    // it, so the destructor takes the callback out again.
    form_.scene().setImmediateRepaint([this](TRect area) { repaintNow(area); });
    form_.scene().invalidateAll();
}

Application::~Application()
{
    form_.scene().setImmediateRepaint(nullptr);
}

int Application::run(TTimer& startupTimer)
{
    // Runs ahead of the first round, which then composes the tick's changes along with the whole
    // window marked by the constructor.
    startupTick(startupTimer);
    bool inputCame = false;
    while (true) {
        const std::optional<std::int64_t> deadlineNs = step(inputCame);
        // Tested before waiting: a closed window's step returns no deadline, and the wait would
        // have nothing to end it.
        if (closed_) {
            break;
        }
        inputCame = backend_.waitForInput(timers_.clock(), deadlineNs);
    }
    return 0;
}

std::optional<std::int64_t> Application::step(bool inputCame)
{
    if (stepped_) {
        // What ended the wait since the last round.
        if (inputCame) {
            presentComposed(); // input comes before the ticks that are due, and a frame held back for them first
        } else if (runDueTick()) {
            lastTickDueMs_ = awaitedDueMs_; // the tick that ran is the one due first
        }
    }
    stepped_ = true;
    handleWaitingInput();
    if (closed_) {
        return std::nullopt;
    }
    composeMarked();
    // Asked only after the input was handled, since a handler may have started or stopped a timer.
    awaitedDueMs_ = timers_.nextDeadline();
    // Ticks due at the same time share one frame. With two timers due at 500 ms, the first tick
    // sets lastTickDueMs_ to 500 and the next deadline is still 500, so the frame is held. Once
    // the second has run, the deadline moves on and both changes are presented together.
    if (!tiedTickDue(awaitedDueMs_)) {
        presentComposed();
    }
    if (!awaitedDueMs_) {
        return std::nullopt;
    }
    return *awaitedDueMs_ * Clock::kNsPerMs;
}

void Application::startupTick(TTimer& timer)
{
    guarded([&] { timers_.tickNow(timer); }, "the start-up tick");
}

namespace {

// Picks the events that an open error box takes over from the main window. A keyboard kind missing
// here would be dropped while a box is open.
bool fromKeyboard(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Character:
    case Kind::SpaceDown:
    case Kind::SpaceUp:
    case Kind::FocusNext:
    case Kind::FocusPrev:
    case Kind::Tab:
        return true;
    default:
        return false;
    }
}

bool isActivation(const InputEvent& event)
{
    return event.kind == InputEvent::Kind::Activated || event.kind == InputEvent::Kind::Deactivated;
}

} // namespace

void Application::handle(const InputEvent& event)
{
    if (event.window == InputEvent::Window::ErrorBox) {
        handleErrorBoxInput(event);
        return;
    }
    switch (event.kind) {
    case InputEvent::Kind::Close:
        closed_ = true;
        if (recorder_ != nullptr) {
            recorder_->inputHandled(event, timers_.nowMs(), timers_.nextDeadline());
        }
        return;
    case InputEvent::Kind::Expose:
        form_.scene().invalidateAll();
        return;
    default:
        break;
    }
    // The box is modal: the main window takes nothing but its activation while it is up. What is
    // typed goes to the box, even where the main window kept the keyboard (no window manager
    // moved it); clicks go nowhere.
    if (box_ && !isActivation(event)) {
        if (fromKeyboard(event)) {
            handleErrorBoxInput(event);
        }
        return;
    }
    dispatchToForm(event);
}

void Application::dispatchToForm(const InputEvent& event)
{
    const std::int64_t now = timers_.nowMs();
    const std::optional<std::int64_t> pendingDue = recorder_ != nullptr ? timers_.nextDeadline() : std::nullopt;
    {
        const TimerService::HeldTime held(timers_, now);
        guarded([&] { form_.dispatch(event); }, "an input event");
    }
    if (recorder_ != nullptr) {
        recorder_->inputHandled(event, now, pendingDue);
    }
}

void Application::showError(const std::string& text)
{
    // Queued even when no box is open, so that errors are shown in the order they came.
    waitingErrors_.push_back(text);
    if (!box_) {
        openWaitingErrorBox();
    }
}

void Application::openWaitingErrorBox()
{
    while (!box_ && !waitingErrors_.empty()) {
        const std::string text = waitingErrors_.front();
        waitingErrors_.pop_front();
        if (!boxFont_) {
            boxFont_ = std::make_unique<Font>(FontFace::Classic, 12);
        }
        auto box = std::make_unique<ErrorBox>(title_, text, *boxFont_);
        const TRect client = box->scene().clientRect();
        boxWindow_ = backend_.openDialog(title_, text, client.Width, client.Height);
        if (boxWindow_) {
            box_ = std::move(box);
            boxFrame_ = std::make_unique<Framebuffer>(client.Width, client.Height);
            repaintErrorBox();
        }
    }
}

void Application::handleErrorBoxInput(const InputEvent& event)
{
    if (!box_) {
        return;
    }
    box_->handle(event);
    if (box_->done()) {
        boxWindow_.reset();
        box_.reset();
        boxFrame_.reset();
        openWaitingErrorBox();
    }
}

void Application::repaintErrorBox()
{
    if (!box_ || !box_->scene().needsRepaint()) {
        return;
    }
    const std::vector<TRect> areas = box_->scene().takeDirtyRects();
    for (const TRect& area : areas) {
        compose(*box_, *boxFrame_, area);
    }
    boxWindow_->present(*boxFrame_, areas);
}

void Application::handleWaitingInput()
{
    InputEvent event;
    // closed_ is tested first, so events behind a Close stay unread.
    while (!closed_ && backend_.pollInput(event)) {
        if (observer_ != nullptr) {
            observer_->inputTaken(event);
        }
        handle(event);
    }
}

void Application::repaint()
{
    composeMarked();
    presentComposed();
}

void Application::composeMarked()
{
    repaintErrorBox();
    if (!form_.scene().needsRepaint()) {
        return;
    }
    form_.scene().takeDirtyRects(marked_);
    if (std::any_of(marked_.begin(), marked_.end(), [this](TRect area) { return overlapsComposed(area); })) {
        presentComposed(); // what the gauge showed at once is seen before it is painted over
    }
    for (const TRect& area : marked_) {
        compose(form_, frame_, area);
        // Held back before a tied tick, an area may be repainted again before it is presented.
        if (!std::any_of(repainted_.begin(), repainted_.end(),
                         [area](TRect held) { return held.intersected(area) == area; })) {
            // Left out only when it lies wholly inside one held area. One that merely overlaps is
            // added as well.
            repainted_.push_back(area);
        }
    }
}

// The test for a value matters because two empty optionals compare equal: with no timer running
// and no tick run so far, that would count as a tie and hold back the first frame.
bool Application::tiedTickDue(std::optional<std::int64_t> dueMs) const
{
    // A tick due when the last one was is due now: that one has run.
    return dueMs && dueMs == lastTickDueMs_;
}

bool Application::runDueTick()
{
    // One millisecond for the whole tick: the one it is chosen at is the one its handler runs at.
    const std::int64_t now = timers_.nowMs();
    const TimerService::HeldTime held(timers_, now);
    const std::optional<std::int64_t> due = recorder_ != nullptr ? timers_.nextDeadline() : std::nullopt;
    bool ran = false;
    guarded(
        [&] {
            ran = true; // stays true when the tick's handler raises
            ran = timers_.runOneDueTick();
            return ran;
        },
        "a timer tick");
    if (ran && recorder_ != nullptr) {
        recorder_->tickHandled(*due, now);
    }
    return ran;
}

// Composes at once but leaves presenting for later. If a handler repaints the same area twice, the
// second call first presents the earlier state and then paints over it; areas that do not overlap
// wait and go out together.
void Application::repaintNow(TRect area)
{
    if (overlapsComposed(area)) {
        presentComposed(); // each state the gauge showed at once is seen, in order
    }
    compose(form_, frame_, area);
    composed_.push_back(area);
}

void Application::presentComposed()
{
    if (repainted_.empty() && composed_.empty()) {
        return;
    }
    // Both lists go out in one present, as frame_ already holds the pixels of both.
    repainted_.insert(repainted_.end(), composed_.begin(), composed_.end());
    composed_.clear();
    present(repainted_);
    repainted_.clear();
}

void Application::present(const std::vector<TRect>& areas)
{
    if (observer_ != nullptr) {
        observer_->presentBegins();
    }
    backend_.mainWindow().present(frame_, areas);
    if (observer_ != nullptr) {
        observer_->presented(areas);
    }
}

void Application::setObserver(LoopObserver* observer)
{
    observer_ = observer;
    if (observer == nullptr) {
        // The tick callback holds the observer as a bare pointer, so it has to go together with
        // it.
        timers_.setDueTickObserver(nullptr);
        return;
    }
    timers_.setDueTickObserver(
        [observer](const TTimer& timer, std::int64_t dueMs) { observer->dueTick(timer, dueMs); });
}

bool Application::overlapsComposed(TRect area) const
{
    return std::any_of(composed_.begin(), composed_.end(),
                       [area](TRect composed) { return !composed.intersected(area).empty(); });
}

template <typename Handler>
void Application::guarded(Handler&& handler, const char* what)
{
    bool ran = true;
    try {
        if constexpr (std::is_same_v<decltype(handler()), bool>) {
            ran = handler();
        } else {
            handler();
        }
    } catch (const PlatformError& error) {
        afterHandler_ = nullptr;
        presentComposed(); // what the handler showed at once is seen before the box covers it
        showError(std::string(error.what()) + ".");
        return;
    }
    if (ran && afterHandler_) {
        afterHandler_(what, timers_.nowMs());
    }
}

} // namespace platform
