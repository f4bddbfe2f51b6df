#include "platform/sdl/sdl_window.h"

#include "platform/sdl/sdl_x11_frame.h"

#include <string_view>

namespace platform::sdl {
namespace {

// SDL falls back quietly to drivers that show nothing; they are fine only when asked for by name.
bool isInvisibleDriver(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy";
}

const char* askedDriver()
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && *asked != '\0' ? asked : nullptr;
}

bool driverAskedFor(std::string_view driver)
{
    const char* asked = askedDriver();
    return asked != nullptr && std::string_view(asked).find(driver) != std::string_view::npos;
}

std::string noDisplayReason()
{
    if (const char* asked = askedDriver()) {
        return std::string("cannot open a window with SDL_VIDEODRIVER=") + asked + ": " + SDL_GetError();
    }
    const char* display = SDL_getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return "cannot open a window: no X display (DISPLAY is not set)";
    }
    return std::string("cannot open a window: cannot connect to the X display \"") + display + "\"";
}

void startVideo()
{
    // The software path: presenting through GL would cost ten times the memory for a tiny window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The frame hints are X11's, and SDL's other probes talk on stderr (Wayland's about
    // XDG_RUNTIME_DIR). SDL_VIDEODRIVER, when set, wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string reason = noDisplayReason();
        SDL_Quit(); // a failed start still leaves SDL's D-Bus connection open
        throw StartupError(reason);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || (isInvisibleDriver(driver) && !driverAskedFor(driver))) {
        SDL_Quit();
        throw StartupError(std::string("cannot open a window: no display (only SDL's \"") +
                           (driver != nullptr ? driver : "") + "\" driver, which shows nothing)");
    }
}

SDL_Surface* iconSurface(const Image& icon)
{
    // SDL reads the pixels in place; the image outlives the call.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height,
                                              32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

} // namespace

SdlWindow::SdlWindow(const WindowSettings& settings)
{
    SDL_SetHint(SDL_HINT_APP_NAME, settings.applicationTitle.c_str());
    startVideo();
    window_ = SDL_CreateWindow(settings.caption.c_str(), settings.outerLeft, settings.outerTop, settings.clientWidth,
                               settings.clientHeight, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw StartupError("cannot open a window: " + reason);
    }
    if (settings.icon != nullptr) {
        if (SDL_Surface* icon = iconSurface(*settings.icon)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    applyFixedFrame(window_, settings.applicationTitle);
    x11Window_ = x11WindowOf(window_);
    outliveWindow(x11Window_);
    SDL_ShowWindow(window_);
    // SDL places the client area; move it so that the frame's corner lands where asked.
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0 && (top > 0 || left > 0)) {
        SDL_SetWindowPosition(window_, settings.outerLeft + left, settings.outerTop + top);
    }
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow()
{
    if (x11Window_ != 0 && !x11WindowExists(window_)) {
        // Another client destroyed the window: SDL would wait for ever for X to unmap it. The
        // connection closes with the process.
        return;
    }
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

} // namespace platform::sdl
