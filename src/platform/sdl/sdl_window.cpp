/*
 * Opens a hidden window, settles its scale, checks its surface and only then shows and places it.
 * Client sizes and corners are held at 100 % and multiplied by pointerScale_ wherever SDL is given
 * a size or position, so the factor has to be current before any of them is used. The placing runs
 * once at the end of construction and may run again from frameMayBeKnown(), with framePlaced_
 * telling the two apart. Failures to open or draw throw StartupError, while a missing icon is only
 * reported.
 */
#include "platform/sdl/sdl_window.h"

#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/surface_writer.h"
#include "platform/sdl/window_system.h"

#include <cstring>
#include <memory>

namespace platform::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The text is copied into a string, so later SDL calls that change SDL's error buffer cannot alter
// it. SDL_GetError() gives an empty string when no error is set, hence the fallback.
std::string sdlReason()
{
    const char* reason = SDL_GetError();
    return reason != nullptr && *reason != '\0' ? reason : "SDL gave no reason";
}

void setIcon(SDL_Window* window, const Image& image)
{
    const SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888),
                          &SDL_FreeSurface);
    if (!icon) {
        PlayFailure("cannot give the window its icon").failed(SDL_GetError());
        return;
    }
    // Row by row, because the surface's rows are pitch bytes apart, which may be more than the
    // image's width * 4.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(icon->pixels) + static_cast<std::size_t>(y) * icon->pitch,
                    image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                    static_cast<std::size_t>(image.width) * 4);
    }
    // SDL keeps its own copy of the icon, so the surface may be freed on return.
    SDL_SetWindowIcon(window, icon.get());
}

} // namespace

SdlWindow::SdlWindow(const WindowSettings& settings)
    : video_(settings.applicationTitle, settings.desktopId), clientWidth_(settings.clientWidth),
      clientHeight_(settings.clientHeight)
{
    create(settings, 1);
    // settleWindow() may call back to create the window again at another scale; everything below
    // relies on the window and factor that come out of this.
    pointerScale_ = window_system::settleWindow(window_, video_, settings, [&](int scale) { create(settings, scale); });
    if (settings.icon != nullptr) {
        setIcon(window_, *settings.icon);
    }
    window_system::dressWindow(window_, settings);
    nativeWindow_ = window_system::nativeWindowOf(window_);
    checkSurface();
    SDL_ShowWindow(window_);
    // Computed only after the factor is settled: an outerLeft of 100 at factor 2 asks for 200.
    wantedCorner_ = {settings.outerLeft * pointerScale_, settings.outerTop * pointerScale_};
    placeFramedWindow();
    SDL_StartTextInput();
}

void SdlWindow::placeFramedWindow()
{
    // SDL places the client area; move it so that the frame's corner lands where asked, or as near
    // as the work area lets the whole framed window lie on it (at 200 % the position doubles too).
    // The window manager tells the frame's size a little after the window is shown: until then it
    // counts as none, and the window is placed again once it is known.
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    // Any side above zero counts as a known frame. With all four at zero the flag stays false and
    // frameMayBeKnown() tries again.
    framePlaced_ = top > 0 || left > 0 || bottom > 0 || right > 0;
    Corner corner = wantedCorner_;
    SDL_Rect area;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &area) == 0) {
        // The size handed over is the framed one: a client width of 640 at factor 2 with borders
        // of 4 makes 4 + 1280 + 4 = 1288.
        corner = windowCorner(wantedCorner_, left + clientWidth_ * pointerScale_ + right,
                              top + clientHeight_ * pointerScale_ + bottom, {area.x, area.y, area.w, area.h});
    }
    // With no frame known and the corner unchanged, the window already stands where create() put
    // it. Otherwise the borders are added, since SDL positions the client area: corner (100, 50)
    // with left 4 and top 24 gives (104, 74).
    if (framePlaced_ || corner.x != wantedCorner_.x || corner.y != wantedCorner_.y) {
        SDL_SetWindowPosition(window_, corner.x + left, corner.y + top);
    }
}

void SdlWindow::frameMayBeKnown()
{
    // Once the frame has been counted in, later events leave the position alone, so a window the
    // user has moved is not pulled back.
    if (!framePlaced_) {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
            (top > 0 || left > 0 || bottom > 0 || right > 0)) {
            placeFramedWindow();
        }
    }
}

void SdlWindow::followScale()
{
    // keepClientSize() multiplies by this factor; with a stale one it would resize the window back
    // to its former scale.
    if (const std::optional<int> scale = window_system::newScale(window_)) {
        pointerScale_ = *scale;
    }
}

void SdlWindow::create(const WindowSettings& settings, int scale)
{
    // Wayland: the window keeps its size in the desktop's units and SDL makes the buffer at the
    // output's scale.
    const Uint32 flags = SDL_WINDOW_HIDDEN | (video_.onWayland() ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    window_ = SDL_CreateWindow(settings.caption.c_str(), settings.outerLeft * scale, settings.outerTop * scale,
                               settings.clientWidth * scale, settings.clientHeight * scale, flags);
    if (window_ == nullptr) {
        throw StartupError("cannot open a window: " + sdlReason());
    }
}

void SdlWindow::checkSurface()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        throw StartupError("cannot show the window: SDL gives it no surface to draw on (" + sdlReason() + ")");
    }
    if (!SurfaceWriter::canWrite(*surface->format)) {
        throw StartupError(std::string("cannot show the window: SDL gives it pixels of the format ") +
                           SDL_GetPixelFormatName(surface->format->format) + ", which the game does not draw");
    }
}

void SdlWindow::keepClientSize()
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Asks for a resize only when the size differs, so a window of the right size causes no
    // further requests.
    if (width != clientWidth_ * pointerScale_ || height != clientHeight_ * pointerScale_) {
        SDL_SetWindowSize(window_, clientWidth_ * pointerScale_, clientHeight_ * pointerScale_);
    }
}

SdlWindow::~SdlWindow()
{
    // A native window that is already gone must not be destroyed again through SDL. abandon() is
    // called here because video_'s own destructor runs right after this body.
    if (nativeWindow_ != 0 && !window_system::windowStillExists(window_)) {
        video_.abandon();
        return;
    }
    SDL_DestroyWindow(window_);
}

} // namespace platform::sdl
