#include "platform/sdl/sdl_video.h"

#include "platform/base/message_text.h"
#include "platform/sdl/crash_report.h"
#include "platform/sdl/file_limit.h"
#include "platform/sdl/hangup.h"
#include "platform/sdl/pad_mappings_file.h"
#include "platform/sdl/session_bus.h"
#include "platform/sdl/window_system.h"

#include <SDL.h>

namespace platform::sdl {
namespace {

bool isSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

// SDL's drivers that show nothing ("evdev" is the dummy one reading the input devices): the game
// would run with no window for ever. SDL falls back to them quietly, and they may be asked for.
bool isInvisibleDriver(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// SDL's reasons may repeat what the environment said (its driver's name, say): escaped as well,
// with room for the longest of its own.
constexpr std::size_t kReasonLimit = 160;

std::string sdlReason()
{
    return escapedForMessage(SDL_GetError(), kReasonLimit);
}

std::string noDisplayReason(const std::string& driver)
{
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); isSet(asked)) {
        return "cannot open a window with SDL_VIDEODRIVER=" + escapedForMessage(asked) + ": " + sdlReason();
    }
    if (driver == "wayland") {
        return "cannot open a window: cannot connect to the Wayland display " +
               quotedForMessage(isSet(SDL_getenv("WAYLAND_DISPLAY")) ? SDL_getenv("WAYLAND_DISPLAY") : "") + " (" +
               sdlReason() + ")" + fileDescriptorShortage();
    }
    if (driver != "x11") {
        return "cannot open a window: " + sdlReason();
    }
    const char* display = SDL_getenv("DISPLAY");
    if (!isSet(display)) {
        return "cannot open a window: no X display (DISPLAY is not set) and no Wayland display (WAYLAND_DISPLAY is "
               "not set)";
    }
    return "cannot open a window: cannot connect to the X display " + quotedForMessage(display) +
           fileDescriptorShortage();
}

// The game takes no drops. SDL marks every window it makes as a drop target (XdndAware on X11)
// while SDL_DROPFILE or SDL_DROPTEXT is enabled, and SDL's event loop, which holds the states,
// starts afresh with every start of the video subsystem: so after each, before any window.
void refuseDrops()
{
    for (const Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) {
        SDL_EventState(type, SDL_DISABLE);
    }
}

} // namespace

std::string chooseVideoDriver(const char* sdlVideoDriver, const char* display, const char* waylandDisplay)
{
    if (isSet(sdlVideoDriver)) {
        return sdlVideoDriver;
    }
    if (!isSet(display) && isSet(waylandDisplay)) {
        return "wayland";
    }
    return "x11";
}

const char* framebufferAccelerationFor(std::string_view driver)
{
    // The first name of a list is the one SDL tries first.
    const std::string_view first = driver.substr(0, driver.find(','));
    // X11's shared-memory images and Windows' GDI bitmaps take the surface's pixels as they are.
    if (first == "x11" || first == "windows") {
        return "0";
    }
    if (first == "wayland") {
        return "1";
    }
    return nullptr;
}

int x11ScreenOfDisplayName(std::string_view display)
{
    // The host may hold colons of its own (IPv6, DECnet's "::"); the display number comes last.
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || dot == std::string_view::npos || dot + 1 == display.size()) {
        return 0;
    }
    int screen = 0;
    for (const char c : display.substr(dot + 1)) {
        if (c < '0' || c > '9' || screen > 9999) {
            return 0;
        }
        screen = screen * 10 + (c - '0');
    }
    return screen;
}

SdlVideo::SdlVideo(const std::string& applicationName, const std::string& desktopId) : SdlVideo(Started{})
{
    // The object is complete once the delegated constructor has returned: when start() throws,
    // the destructor runs and shuts SDL down again (a failed start still leaves SDL's D-Bus
    // connection open).
    start(applicationName, desktopId);
}

void SdlVideo::start(const std::string& applicationName, const std::string& desktopId)
{
    const std::string planned = window_system::plannedVideoDriver();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, planned.c_str()); // SDL_VIDEODRIVER, when set, wins over the hint
    // A bigger window is drawn from the same surface, pixel for pixel, never smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that activates the window is the window's too (a click on the check box toggles
    // it), as on Windows: SDL would drop a press that comes just after the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL 2.26's X11 driver lists the outputs of every screen (through XRandR), screen 0's first
    // unless the named screen has a primary output, all of them at (0, 0), and makes a window on
    // the first display its position falls in: screen 0, whatever DISPLAY names. Without XRandR
    // its one display is the named screen, where the window then opens and whose visual, depth
    // and size it reads. Screen 0 keeps XRandR (the size of the monitor the window is on).
    if (planned.starts_with("x11") &&
        x11ScreenOfDisplayName(isSet(SDL_getenv("DISPLAY")) ? SDL_getenv("DISPLAY") : "") > 0) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    }
    SDL_SetHint(SDL_HINT_APP_NAME, applicationName.c_str());
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopId.c_str(), 0);
    if (planned.substr(0, planned.find(',')) == "x11") {
        // Dead keys type as on Windows, composed by the backend (sdl_input.h) from X's raw key
        // presses. Xlib's own composing, which SDL's input method would do, swallows a dead key and
        // the key after it when they make nothing; with an empty table it passes both through.
        // Xlib reads the table once, when SDL opens the input method.
        SDL_setenv("XCOMPOSEFILE", "/dev/null", 1);
    }
    keepSessionBusFromAutolaunching();
    keepPadMappingsFileSafe();
    setCrashPhase("starting SDL");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw StartupError(noDisplayReason(planned));
    }
    setCrashPhase("opening the window");
    closeOnHangup();
    refuseDrops();
    const char* driver = SDL_GetCurrentVideoDriver();
    driver_ = driver != nullptr ? driver : "";
    // By the driver that started, not the one planned: a list may start with one that is not
    // there ("wayland,x11" without Wayland), and X11 drawn through a renderer loses its window.
    // SDL reads the hint when it makes the first window surface.
    if (const char* acceleration = framebufferAccelerationFor(driver_)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, acceleration);
    }
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); isSet(asked) && isInvisibleDriver(driver_)) {
        throw StartupError("cannot open a window with SDL_VIDEODRIVER=" + escapedForMessage(asked) + ": SDL's \"" +
                           driver_ + "\" driver shows nothing");
    }
    if (driver == nullptr || isInvisibleDriver(driver_)) {
        throw StartupError("cannot open a window: no display (only SDL's \"" + driver_ +
                           "\" driver, which shows nothing)");
    }
}

void SdlVideo::restartOnX11Visual(unsigned long id)
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_setenv("SDL_VIDEO_X11_VISUALID", std::to_string(id).c_str(), 1);
    setCrashPhase("starting SDL");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw StartupError("cannot open a window: SDL's X11 driver did not start again: " + sdlReason());
    }
    setCrashPhase("opening the window");
    closeOnHangup();
    refuseDrops();
}

SdlVideo::~SdlVideo()
{
    if (!abandoned_) {
        SDL_Quit();
    }
}

} // namespace platform::sdl
