#pragma once
// SDL's video, from SDL_Init to SDL_Quit: the one place where SDL starts and the one where it ends.
// The driver: the one SDL_VIDEODRIVER names; otherwise X11 (or Xwayland) whenever DISPLAY is set,
// Wayland when only WAYLAND_DISPLAY is, and X11 when neither is, to say that there is no display.
// Each driver gets the software path that suits it: X11 its own shared-memory images (no GL, a
// fraction of the memory); Wayland has none, so SDL draws the window's surface through a renderer.

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::sdl {

// Start-up failed in a way the user must be told about (no display, above all).
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The driver to start, from the environment's values (null when unset).
std::string chooseVideoDriver(const char* sdlVideoDriver, const char* display, const char* waylandDisplay);

// SDL_HINT_FRAMEBUFFER_ACCELERATION for a driver; null leaves SDL's own choice.
const char* framebufferAccelerationFor(std::string_view driver);

// The screen an X display name ("host:display.screen") names, 0 when it names none.
int x11ScreenOfDisplayName(std::string_view display);

class SdlVideo {
public:
    // `applicationName` is the program's name for SDL (screen saver, sound); `desktopId` the
    // desktop entry's name, Wayland's app id, which the desktop matches to find the program's icon
    // (SDL_VIDEO_WAYLAND_WMCLASS, when set, wins). Throws StartupError with a one-line reason;
    // SDL is shut down again before it is thrown.
    SdlVideo(const std::string& applicationName, const std::string& desktopId);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    [[nodiscard]] const std::string& driver() const { return driver_; }
    [[nodiscard]] bool onX11() const { return driver_ == "x11"; }
    [[nodiscard]] bool onWayland() const { return driver_ == "wayland"; }

    // Starts the X11 driver again on the screen's visual `id` (SDL takes it only when it starts).
    // Windows must be destroyed first. Throws StartupError.
    void restartOnX11Visual(unsigned long id);

    // Another client destroyed the window on X11: SDL_Quit would wait for ever for X to unmap it,
    // so SDL is left as it is and its connection closes with the process.
    void abandon() { abandoned_ = true; }

private:
    struct Started {};
    explicit SdlVideo(Started) {}
    void start(const std::string& applicationName, const std::string& desktopId);

    std::string driver_;
    bool abandoned_ = false;
};

} // namespace platform::sdl
