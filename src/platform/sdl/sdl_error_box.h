#pragma once
// The error box's window: small, fixed, centred over the main window and modal to it (transient
// for it, so a window manager keeps it above and gives it the keyboard), the application title as
// caption. The component layer paints what it shows; this opens, identifies and closes it, and
// writes the box's pixels into its window's surface as the main window's are (window_presenter.h).
// Where the main window is drawn bigger by a whole factor, so is the box: each pixel a block.

#include "platform/loop/application.h"
#include "platform/sdl/window_presenter.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

class ErrorBoxWindow final : public BackendWindow {
public:
    // Null, with SDL's reason on stderr and the message after it, when no window can open. The box
    // is width x height of its own pixels, drawn `scale` times as big. `registration` points at
    // the box while it is open, and is cleared when it closes.
    static std::unique_ptr<ErrorBoxWindow> open(SDL_Window* parent, const std::string& caption, const std::string& text,
                                                int width, int height, int scale, ErrorBoxWindow*& registration);
    ~ErrorBoxWindow() override;
    ErrorBoxWindow(const ErrorBoxWindow&) = delete;
    ErrorBoxWindow& operator=(const ErrorBoxWindow&) = delete;

    // A failure is told on stderr once and the box stays up.
    void present(const Framebuffer& frame, const std::vector<TRect>& areas) override
    {
        presenter_.present(window_, frame, areas);
    }

    // After an event of the box's window: takes the factor the window system chose anew, if any.
    void followScale();

    // SDL's id of the window.
    [[nodiscard]] Uint32 id() const { return SDL_GetWindowID(window_); }
    [[nodiscard]] int scale() const { return scale_; }

private:
    ErrorBoxWindow(SDL_Window* window, int scale, ErrorBoxWindow*& registration);

    SDL_Window* window_;
    int scale_;
    ErrorBoxWindow*& registration_;
    WindowPresenter presenter_{"cannot show the error box"};
};

} // namespace platform::sdl
