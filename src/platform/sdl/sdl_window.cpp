#include "platform/sdl/sdl_window.h"

#include "platform/sdl/sdl_x11_frame.h"

#include <cstring>
#include <string_view>

namespace platform::sdl {
namespace {

// SDL falls back quietly to drivers that show nothing; they are fine only when asked for by name.
bool isInvisibleDriver(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy";
}

bool driverAskedFor(std::string_view driver)
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && std::string_view(asked).find(driver) != std::string_view::npos;
}

void startVideo()
{
    // The software path: presenting through GL would cost ten times the memory for a tiny window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw StartupError(std::string("cannot open a window: no display available (") + SDL_GetError() + ")");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || (isInvisibleDriver(driver) && !driverAskedFor(driver))) {
        SDL_Quit();
        throw StartupError("cannot open a window: no display available (is DISPLAY set?)");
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
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

} // namespace platform::sdl
