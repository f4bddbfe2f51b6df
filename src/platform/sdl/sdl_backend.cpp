/*
 * Moves SDL's events into the loop's own queue and sends finished frames to the window. A wait
 * that reports input sets mayHaveInput_; the next pollInput with nothing pending pumps SDL, clears
 * the flag, and hands out pending_ one event per call. The caller polls until false before it
 * sleeps, since a wait with events still pending returns at once.
 */
#include "platform/sdl/sdl_backend.h"

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/window_system.h"

namespace platform::sdl {
namespace {

// The window an SDL event is for; 0 for events of no window.
Uint32 eventWindowId(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    default:
        return 0;
    }
}

} // namespace

bool SdlBackend::pollInput(InputEvent& event)
{
    // SDL is pumped only after a wait said that something came: one read of the X connection for
    // all that waits, instead of one that fails with EAGAIN at every call.
    if (pending_.empty() && mayHaveInput_) {
        SDL_PumpEvents();
        window_system::eventsPumped();
        gamepads_.pumped(pending_);
        mayHaveInput_ = false;
    }
    SDL_Event raw;
    // One SDL event may become several input events or none. The loop passes over those that give
    // none and stops at the first that gives some; the rest stay in SDL's queue, so their order is
    // kept.
    while (pending_.empty() && SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (raw.type == SDL_WINDOWEVENT && raw.window.windowID == SDL_GetWindowID(window_.handle())) {
            window_.followScale();
            window_.frameMayBeKnown();
            if (raw.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_.keepClientSize();
            }
        }
        translated_.clear();
        translateEvent(raw, window_.nativeWindow(), typing_, translated_);
        const bool forBox = errorBox_ != nullptr && eventWindowId(raw) == errorBox_->id();
        if (forBox && raw.type == SDL_WINDOWEVENT) {
            errorBox_->followScale();
        }
        if (!forBox && window_.redrawnWhenPlaced() && raw.type == SDL_WINDOWEVENT &&
            raw.window.event == SDL_WINDOWEVENT_MOVED) {
            translated_.push_back(InputEvent::of(InputEvent::Kind::Expose));
        }
        // Each event marked with its window, its clicks in that window's client pixels.
        const int scale = forBox ? errorBox_->scale() : window_.pointerScale();
        for (InputEvent& translated : translated_) {
            if (forBox) {
                translated = translated.forErrorBox();
            }
            if (translated.kind == InputEvent::Kind::MouseDown || translated.kind == InputEvent::Kind::MouseUp) {
                // Whole division takes a block of window pixels to one client pixel: at scale 3, x
                // of 99, 100 and 101 all give 33. The scale was read after followScale, so a
                // change counts already for this event.
                translated.x /= scale;
                translated.y /= scale;
            }
        }
        pending_.insert(pending_.end(), translated_.begin(), translated_.end());
    }
    if (pending_.empty()) {
        return false;
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
}

bool SdlBackend::waitForInput(const Clock& clock, std::optional<std::int64_t> deadlineNs)
{
    if (!pending_.empty()) {
        return true;
    }
    // The pads may alter how long the wait sleeps, and their answer decides whether the next poll
    // pumps SDL.
    mayHaveInput_ = gamepads_.woke(clock, waiter_.wait(clock, gamepads_.wakeBy(deadlineNs)));
    return mayHaveInput_;
}

void SdlBackend::MainWindow::present(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    if (areas.empty()) {
        return;
    }
    if (!directAsked_) {
        directAsked_ = true;
        direct_ = window_system::directPresenter(window_.handle());
    }
    if (direct_) {
        // A frame that fails here still goes out below, through SDL. As directAsked_ stays true,
        // the direct way is not asked for again.
        if (direct_->present(frame, areas)) {
            return;
        }
        direct_.reset(); // SDL presents from now on
    }
    presenter_.present(window_.handle(), frame, areas);
}

std::unique_ptr<BackendWindow> SdlBackend::openDialog(const std::string& caption, const std::string& text, int width,
                                                      int height)
{
    // The box sets errorBox_ through this reference and clears it when destroyed, so the backend
    // must outlive the box.
    return ErrorBoxWindow::open(window_.handle(), caption, text, width, height, window_.pointerScale(), errorBox_);
}

} // namespace platform::sdl
