#pragma once
// Running the event loop's steps without a display, on a virtual clock: for tests and replays.

#include "platform/base/clock.h"
#include "platform/loop/application.h"
#include "platform/loop/timer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A backend with no window: no input of its own, presents nothing (or shows its frames in another
// backend's window), and records the error boxes.
class HeadlessBackend final : public Backend {
public:
    bool pollInput(InputEvent&) override { return false; }
    bool waitForInput(const Clock&, std::optional<std::int64_t>) override { return false; }
    BackendWindow& mainWindow() override { return main_; }
    std::unique_ptr<BackendWindow> openDialog(const std::string& caption, const std::string& text, int, int) override
    {
        errors_.emplace_back(caption, text);
        return std::make_unique<Window>(errorBoxPresented_, &errorBoxesClosed_);
    }

    // Every frame presented from now on is shown in `screen` too (null: nowhere).
    void showOn(BackendWindow* screen) { main_.showOn(screen); }

    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& errors() const { return errors_; }
    [[nodiscard]] std::size_t presentedAreas() const { return presented_; }
    [[nodiscard]] std::size_t errorBoxPresentedAreas() const { return errorBoxPresented_; }
    [[nodiscard]] std::size_t errorBoxesClosed() const { return errorBoxesClosed_; }

private:
    // Counts the areas presented in it, and, for a dialog, its closing.
    class Window final : public BackendWindow {
    public:
        Window(std::size_t& presented, std::size_t* closed) : presented_(presented), closed_(closed) {}
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;
        ~Window() override
        {
            if (closed_ != nullptr) {
                ++*closed_;
            }
        }
        void present(const Framebuffer& frame, const std::vector<TRect>& areas) override
        {
            presented_ += areas.size();
            if (screen_ != nullptr) {
                screen_->present(frame, areas);
            }
        }
        void showOn(BackendWindow* screen) { screen_ = screen; }

    private:
        std::size_t& presented_;
        std::size_t* closed_;
        BackendWindow* screen_ = nullptr;
    };

    std::vector<std::pair<std::string, std::string>> errors_;
    std::size_t presented_ = 0;
    std::size_t errorBoxPresented_ = 0;
    std::size_t errorBoxesClosed_ = 0;
    Window main_{presented_, nullptr};
};

// Moves the clock forward by `ms`, running every tick that falls due on the way at the moment it
// falls due (ticks due together run in timer order); the window repaints before each tick, as the
// loop does when no input waits.
// `fastForward`, when given, is asked before each tick whether it can take the rest of the way to
// the time it is given at once, exactly as the ticks would; when it returns true, it has.
// `pace`, when given, is told each time the clock is about to move, and where to: a player that
// shows the run at its own pace waits there until that moment.
void advanceVirtualTime(Application& application, const TimerService& timers, VirtualClock& clock, std::int64_t ms,
                        const std::function<bool(std::int64_t targetMs)>& fastForward = {},
                        const std::function<void(std::int64_t atMs)>& pace = {});

} // namespace platform
