#include "platform/sdl/web/web_backend.h"

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/wait_rules.h"

#include <algorithm>

namespace platform::sdl {
namespace {

constexpr std::uint32_t kBoxFrameRgb = 0x000000;

SDL_Rect toSdl(TRect rect)
{
    return {rect.Left, rect.Top, rect.Width, rect.Height};
}

TRect scaled(TRect rect, int scale)
{
    return {rect.Left * scale, rect.Top * scale, rect.Width * scale, rect.Height * scale};
}

TRect translated(TRect rect, int dx, int dy)
{
    return {rect.Left + dx, rect.Top + dy, rect.Width, rect.Height};
}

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
    return !pending_.empty() || sdlHasEvents();
}

bool WebBackend::waitForInput(const Clock& /*clock*/, std::optional<std::int64_t> /*deadlineNs*/)
{
    return inputWaiting();
}

void WebBackend::present(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    show(frame, areas, false);
}

void WebBackend::presentErrorBox(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    if (!boxPixels_) {
        return;
    }
    *boxPixels_ = frame;
    show(frame, areas, true);
}

bool WebBackend::show(const Framebuffer& frame, const std::vector<TRect>& areas, bool box)
{
    if (areas.empty()) {
        return true;
    }
    SDL_Surface* target = SDL_GetWindowSurface(canvas_.handle());
    if (target == nullptr || (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)) {
        presentFailure_.failed(SDL_GetError());
        return false;
    }
    const int scale = canvas_.scale();
    const TRect canvasRect{0, 0, target->w, target->h};
    rects_.clear();
    std::vector<TRect> boxAreas;
    for (const TRect& area : areas) {
        if (box) {
            boxAreas.push_back(area);
            rects_.push_back(
                toSdl(scaled(translated(area, boxRect_.Left, boxRect_.Top), scale).intersected(canvasRect)));
            continue;
        }
        if (const std::optional<SDL_Rect> rect = writer_.write(frame, area, scale, *target)) {
            rects_.push_back(*rect);
        }
        if (boxPixels_) {
            // Painted beneath the box: the box goes back on top.
            const TRect under = area.intersected(errorBoxFrameRect());
            if (!under.empty()) {
                boxAreas.push_back(translated(under, -boxRect_.Left, -boxRect_.Top));
            }
        }
    }
    if (!boxAreas.empty()) {
        writeErrorBox(*target, boxAreas);
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    rects_.erase(std::remove_if(rects_.begin(), rects_.end(), [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                 rects_.end());
    if (!rects_.empty() &&
        SDL_UpdateWindowSurfaceRects(canvas_.handle(), rects_.data(), static_cast<int>(rects_.size())) != 0) {
        presentFailure_.failed(SDL_GetError());
        return false;
    }
    presentFailure_.succeeded();
    return true;
}

void WebBackend::writeErrorBox(SDL_Surface& target, const std::vector<TRect>& areas)
{
    const int scale = canvas_.scale();
    const TRect canvasRect{0, 0, target.w, target.h};
    // The frame: a line around the client area, on the canvas.
    const TRect frame = scaled(errorBoxFrameRect(), scale);
    const Uint32 colour =
        SDL_MapRGB(target.format, (kBoxFrameRgb >> 16) & 0xFF, (kBoxFrameRgb >> 8) & 0xFF, kBoxFrameRgb & 0xFF);
    for (const TRect& line : {TRect{frame.Left, frame.Top, frame.Width, scale},
                              TRect{frame.Left, frame.Bottom() - scale, frame.Width, scale},
                              TRect{frame.Left, frame.Top, scale, frame.Height},
                              TRect{frame.Right() - scale, frame.Top, scale, frame.Height}}) {
        const SDL_Rect clipped = toSdl(line.intersected(canvasRect));
        if (clipped.w > 0 && clipped.h > 0) {
            SDL_FillRect(&target, &clipped, colour);
        }
    }
    // The client area: a view of the canvas's pixels at the box's place, which the writer fills
    // as it fills a window of the box's own.
    const TRect client = scaled(boxRect_, scale).intersected(canvasRect);
    if (client.empty()) {
        return;
    }
    auto* origin = static_cast<std::uint8_t*>(target.pixels) + static_cast<std::ptrdiff_t>(client.Top) * target.pitch +
                   static_cast<std::ptrdiff_t>(client.Left) * target.format->BytesPerPixel;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        origin, client.Width, client.Height, target.format->BitsPerPixel, target.pitch, target.format->format);
    if (view == nullptr) {
        presentFailure_.failed(SDL_GetError());
        return;
    }
    for (const TRect& area : areas) {
        boxWriter_.write(*boxPixels_, area, scale, *view);
    }
    SDL_FreeSurface(view);
    rects_.push_back(toSdl(frame.intersected(canvasRect)));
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
    boxPixels_.emplace(width, height);
    pending_.push_back(InputEvent::of(InputEvent::Kind::Activated).forErrorBox()); // it has the keyboard
    return std::make_unique<CanvasWindow>(*this, true);
}

void WebBackend::closeErrorBox()
{
    boxPixels_.reset();
    boxRect_ = {};
    pending_.push_back(InputEvent::of(InputEvent::Kind::Expose)); // the main window, where the box was
}

} // namespace platform::sdl
