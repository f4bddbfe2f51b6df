#pragma once
// The event loop's view of the browser, through SDL: the waiting input, the game pads (gamepad.h,
// as on the desktop), presenting into the canvas's surface at its scale as the desktop presents
// into a window's (window_presenter.h), and the error box. The
// browser cannot block, so the loop is driven by WebLoop (web_loop.h), which asks wakeBy() and
// woke() where the desktop waits.
// The error box is drawn inside the canvas, centred over the main window, with a one-pixel frame
// of its own: SDL has one window in the browser, and a box on the same canvas keeps the keyboard
// where the game's focus already is and its pixels where the compositor put them. Its pixels, frame
// included, are a layer over the canvas's: while it is up, the main window's presents are written
// beneath it and the box written again on top, in the same present; clicks
// inside it are the box's, in its own client pixels; when it closes, the main window is drawn
// again where it was.

#include "platform/loop/application.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/web/web_canvas.h"
#include "platform/sdl/window_presenter.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace platform::sdl {

class WebBackend final : public Backend {
public:
    explicit WebBackend(WebCanvas& canvas);

    bool pollInput(InputEvent& event) override;
    // Never blocks: says whether input waits. (WebLoop never calls it; the browser waits.)
    bool waitForInput(const Clock& clock, std::optional<std::int64_t> deadlineNs) override;
    BackendWindow& mainWindow() override { return main_; }
    std::unique_ptr<BackendWindow> openDialog(const std::string& caption, const std::string& text, int width,
                                              int height) override;

    [[nodiscard]] bool inputWaiting();
    // When the loop is to come back at the latest: `deadlineNs`, cut short for the pads.
    [[nodiscard]] std::optional<std::int64_t> wakeBy(std::optional<std::int64_t> deadlineNs) const;
    // The wait has ended (now, by `clock`): whether input waits, a look at the pads due included.
    bool woke(const Clock& clock);
    // Where the error box is on the canvas, in client pixels (its frame included); empty when none.
    [[nodiscard]] TRect errorBoxFrameRect() const;

private:
    // The canvas's two windows: the main window, and the box drawn on it.
    class CanvasWindow final : public BackendWindow {
    public:
        CanvasWindow(WebBackend& backend, bool box) : backend_(backend), box_(box) {}
        CanvasWindow(const CanvasWindow&) = delete;
        CanvasWindow& operator=(const CanvasWindow&) = delete;
        ~CanvasWindow() override;
        void present(const Framebuffer& frame, const std::vector<TRect>& areas) override;

    private:
        WebBackend& backend_;
        bool box_;
    };

    void present(const Framebuffer& frame, const std::vector<TRect>& areas);
    void presentErrorBox(const Framebuffer& frame, const std::vector<TRect>& areas);
    void closeErrorBox();
    void route(InputEvent event);

    WebCanvas& canvas_;
    CanvasWindow main_{*this, false};
    WindowPresenter presenter_{"cannot show the frame"};
    std::optional<Gamepads> gamepads_; // none when the browser has no pads
    bool lookAtPads_ = false;
    std::deque<InputEvent> pending_;
    KeyTyping typing_;
    std::vector<InputEvent> translated_;
    // The box's last frame inside its frame's line, written again over the window.
    std::optional<Framebuffer> boxPixels_;
    TRect boxRect_{};             // the box's client area on the canvas, in client pixels
    bool boxFramed_ = false;      // its frame's line is on the canvas
    std::vector<TRect> boxAreas_; // what is written of boxPixels_
};

} // namespace platform::sdl
