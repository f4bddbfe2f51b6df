#pragma once
// The event loop's view of SDL: waiting input, sleeping until input or a deadline, the main window
// and the error box's. Both present alike (window_presenter.h); each event is marked with its
// window, and mouse positions come back in that window's client pixels.

#include "platform/loop/application.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_error_box.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_presenter.h"
#include "platform/sdl/window_system.h"

#include <deque>
#include <memory>
#include <vector>

namespace platform::sdl {

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(SdlWindow& window) : window_(window), main_(window), waiter_(window.handle()) {}

    bool pollInput(InputEvent& event) override;
    bool waitForInput(const Clock& clock, std::optional<std::int64_t> deadlineNs) override;
    BackendWindow& mainWindow() override { return main_; }
    std::unique_ptr<BackendWindow> openDialog(const std::string& caption, const std::string& text, int width,
                                              int height) override;

private:
    class MainWindow final : public BackendWindow {
    public:
        explicit MainWindow(SdlWindow& window) : window_(window) {}
        void present(const Framebuffer& frame, const std::vector<TRect>& areas) override;

    private:
        SdlWindow& window_;
        WindowPresenter presenter_{"cannot show the frame"};
        // The window system's own way to present, where it has one (X11's MIT-SHM), asked for at
        // the first present; SDL's window surface when there is none or it fails.
        std::unique_ptr<window_system::DirectPresenter> direct_;
        bool directAsked_ = false;
    };

    SdlWindow& window_;
    MainWindow main_;
    InputWaiter waiter_;
    Gamepads gamepads_;
    // False at first: the first frame goes out before SDL is pumped. The window's first X events
    // (shown, exposed) bring no input, and SDL answers them with a dozen round trips to the server;
    // they wait in the queue, and the first wait returns at once for them.
    bool mayHaveInput_ = false;
    std::deque<InputEvent> pending_;
    std::vector<InputEvent> translated_;
    KeyTyping typing_;
    ErrorBoxWindow* errorBox_ = nullptr; // the box while it is open
};

} // namespace platform::sdl
