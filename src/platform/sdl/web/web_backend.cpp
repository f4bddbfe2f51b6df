#include "platform/sdl/web/web_backend.h"

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/wait_rules.h"

#include <algorithm>

namespace platform::sdl {
namespace {

constexpr std::uint32_t kBoxFrameRgb = 0x000000;

bool isMouse(const InputEvent& event)
{
    return event.kind == InputEvent::Kind::MouseDown || event.kind == InputEvent::Kind::MouseUp;
}

} // namespace

WebBackend::WebBackend(WebCanvas& canvas) : canvas_(canvas)
{
    if (canvas.padsRunning()) {
        gamepads_.emplace();
    }
}

std::optional<std::int64_t> WebBackend::wakeBy(std::optional<std::int64_t> deadlineNs) const
{
    return gamepads_ ? gamepads_->wakeBy(deadlineNs) : deadlineNs;
}

bool WebBackend::woke(const Clock& clock)
{
    const bool waiting = inputWaiting();
    lookAtPads_ = gamepads_ && gamepads_->woke(clock, waiting);
    return waiting || lookAtPads_;
}

bool WebBackend::pollInput(InputEvent& event)
{
    // The page's events are in SDL's queue as they arrive; the pads are read when SDL is pumped
    // (the Gamepad API has no events for buttons and sticks), after a wait that said to look.
    if (pending_.empty() && lookAtPads_) {
        SDL_PumpEvents();
        gamepads_->pumped(pending_);
        lookAtPads_ = false;
    }
    SDL_Event raw;
    while (pending_.empty() && SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        translated_.clear();
        translateEvent(raw, 0, typing_, translated_);
        for (const InputEvent& translatedEvent : translated_) {
            route(translatedEvent);
        }
    }
    if (pending_.empty()) {
        return false;
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void WebBackend::route(InputEvent event)
{
    if (isMouse(event)) {
        // Mouse positions arrive in canvas pixels and boxRect_ is in client pixels, so the
        // division must come before the box's offset is taken off: at scale 2, x = 300 becomes
        // 150, and in a box whose Left is 100 it becomes 50.
        event.x /= canvas_.scale();
        event.y /= canvas_.scale();
        if (boxPixels_) {
            // The box is modal: every click is its own, in its client pixels (outside it, a click
            // presses nothing, and a release ends a press that began on its button).
            event.x -= boxRect_.Left;
            event.y -= boxRect_.Top;
            event = event.forErrorBox();
        }
    }
    pending_.push_back(event);
}

bool WebBackend::inputWaiting()
{
    // Both queues count: an event that openErrorBox() or closeErrorBox() queued is not in SDL's
    // queue, and the loop would otherwise wait with it unread.
    return !pending_.empty() || sdlHasEvents();
}

bool WebBackend::waitForInput(const Clock& /*clock*/, std::optional<std::int64_t> /*deadlineNs*/)
{
    return inputWaiting();
}

void WebBackend::present(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    if (!boxPixels_) {
        presenter_.present(canvas_.handle(), canvas_.scale(), {{frame, areas}});
        return;
    }
    // Painted beneath the box: the box goes back on top.
    const TRect boxFrame = errorBoxFrameRect();
    boxAreas_.clear();
    for (const TRect& area : areas) {
        const TRect under = area.intersected(boxFrame);
        if (!under.empty()) {
            boxAreas_.push_back(under.offset(-boxFrame.Left, -boxFrame.Top));
        }
    }
    presenter_.present(canvas_.handle(), canvas_.scale(),
                       {{frame, areas}, {*boxPixels_, boxAreas_, boxFrame.Left, boxFrame.Top}});
}

void WebBackend::presentErrorBox(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    if (!boxPixels_) {
        return;
    }
    const int width = std::min(frame.width(), boxPixels_->width() - 2);
    for (int y = 0; y < std::min(frame.height(), boxPixels_->height() - 2); ++y) {
        std::copy_n(frame.data() + static_cast<std::ptrdiff_t>(y) * frame.width(), width, boxPixels_->row(y + 1) + 1);
    }
    boxAreas_.clear();
    if (!boxFramed_) {
        boxAreas_.push_back(boxPixels_->rect()); // the first picture brings the frame's line
        boxFramed_ = true;
    } else {
        for (const TRect& area : areas) {
            boxAreas_.push_back(area.offset(1, 1));
        }
    }
    const TRect boxFrame = errorBoxFrameRect();
    presenter_.present(canvas_.handle(), canvas_.scale(), {{*boxPixels_, boxAreas_, boxFrame.Left, boxFrame.Top}});
}

TRect WebBackend::errorBoxFrameRect() const
{
    if (!boxPixels_) {
        return {};
    }
    return {boxRect_.Left - 1, boxRect_.Top - 1, boxRect_.Width + 2, boxRect_.Height + 2};
}

WebBackend::CanvasWindow::~CanvasWindow()
{
    if (box_) {
        backend_.closeErrorBox();
    }
}

void WebBackend::CanvasWindow::present(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    if (box_) {
        backend_.presentErrorBox(frame, areas);
    } else {
        backend_.present(frame, areas);
    }
}

std::unique_ptr<BackendWindow> WebBackend::openDialog(const std::string& /*caption*/, const std::string& /*text*/,
                                                      int width, int height)
{
    const int left = std::max(1, (canvas_.clientWidth() - width) / 2);
    const int top = std::max(1, (canvas_.clientHeight() - height) / 2);
    boxRect_ = {left, top, width, height};
    // The box's pixels inside a line of the frame's colour.
    boxPixels_.emplace(width + 2, height + 2);
    Canvas(*boxPixels_, boxPixels_->rect()).fillRect(boxPixels_->rect(), kBoxFrameRgb);
    boxFramed_ = false;
    pending_.push_back(InputEvent::of(InputEvent::Kind::Activated).forErrorBox()); // it has the keyboard
    return std::make_unique<CanvasWindow>(*this, true);
}

void WebBackend::closeErrorBox()
{
    // Once this is empty, show() no longer puts the box back on top, so the redraw asked for below
    // covers it.
    boxPixels_.reset();
    boxRect_ = {};
    pending_.push_back(InputEvent::of(InputEvent::Kind::Expose)); // the main window, where the box was
}

} // namespace platform::sdl
