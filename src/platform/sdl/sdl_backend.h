#pragma once
// The event loop's view of SDL: waiting input, sleeping until input or a deadline, presenting the
// framebuffer on the window's surface, and the error box. Presents write straight into the
// window's surface, each pixel as a block at the surface's scale; mouse positions come back in
// client pixels. A frame that cannot be shown is told on stderr and the game goes on.

#include "platform/loop/application.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_error_box.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/surface_writer.h"

#include <deque>
#include <vector>

namespace platform::sdl {

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(SdlWindow& window) : window_(window), waiter_(window.handle()) {}

    bool pollInput(InputEvent& event) override;
    bool waitForInput(const Clock& clock, std::optional<std::int64_t> deadlineNs) override;
    void present(const Framebuffer& frame, const std::vector<TRect>& areas) override;
    bool openErrorBox(const std::string& caption, const std::string& text, int width, int height) override;
    void presentErrorBox(const Framebuffer& frame, const std::vector<TRect>& areas) override;
    void closeErrorBox() override;

private:
    void toClientPixels(InputEvent& event) const;

    SdlWindow& window_;
    InputWaiter waiter_;
    Gamepads gamepads_;
    // False at first: the first frame goes out before SDL is pumped. The window's first X events
    // (shown, exposed) bring no input, and SDL answers them with a dozen round trips to the server;
    // they wait in the queue, and the first wait returns at once for them.
    bool mayHaveInput_ = false;
    SurfaceWriter writer_;
    PlayFailure presentFailure_{"cannot show the frame"};
    std::deque<InputEvent> pending_;
    std::vector<InputEvent> translated_;
    KeyTyping typing_;
    std::vector<SDL_Rect> rects_;
    ErrorBoxWindow errorBox_;
};

} // namespace platform::sdl
