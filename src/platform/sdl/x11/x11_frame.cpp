#include "platform/sdl/x11/x11_frame.h"

#include "platform/sdl/x11/x11_foreign_errors.h"
#include "platform/sdl/x11/x11_handles.h"
#include "platform/sdl/x11/x11_properties.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>

namespace platform::sdl {
namespace {

// The Motif window manager hints, as window managers still read them.
constexpr unsigned long kHintsFunctions = 1UL << 0;
constexpr unsigned long kHintsDecorations = 1UL << 1;
constexpr unsigned long kFunctionMove = 1UL << 2;
constexpr unsigned long kFunctionClose = 1UL << 5;
constexpr unsigned long kDecorBorder = 1UL << 1;
constexpr unsigned long kDecorTitle = 1UL << 3;
constexpr unsigned long kDecorMenu = 1UL << 4;

// Xlib keeps one error handler per process: ours passes every error about our own doing on to the
// one it replaced (SDL's, which ends the process as Xlib's own does).
::Window outlivedWindow = 0;
XErrorHandler previousErrorHandler = nullptr;

int onXError(Display* display, XErrorEvent* error)
{
    // Such an error about our own window means someone else destroyed it: the close follows.
    const bool aboutOurWindow = outlivedWindow != 0 && error->resourceid == outlivedWindow;
    if (aboutOurWindow && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        return 0;
    }
    // Another client's window that went away (a drag's source) is that client's business.
    if (isAboutAnotherClient(display, error->error_code, error->resourceid)) {
        return 0;
    }
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

// Move and close only, a border, a title and its menu: no resizing, no maximising.
void setFixedFrameHints(Display* display, ::Window xwindow)
{
    std::array<unsigned long, 5> hints{kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                                       kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()), static_cast<int>(hints.size()));
}

} // namespace

unsigned long x11WindowOf(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    return handles ? handles->window : 0;
}

void applyFixedFrame(SDL_Window* window, const std::string& applicationTitle)
{
    SDL_SetWindowResizable(window, SDL_FALSE);
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    Display* display = handles->display;
    const ::Window xwindow = handles->window;

    setFixedFrameHints(display, xwindow);
    // On a server that did not know the Motif atom yet, SDL marked the window transient for the
    // root instead, which makes it a dialog to some window managers. The main window is nobody's.
    XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);

    // The caption names the window; the application title names the program when iconified.
    XSetIconName(display, xwindow, applicationTitle.c_str());
    setUtf8Property(display, xwindow, "_NET_WM_ICON_NAME", applicationTitle);
    // The window's class, by which a desktop groups it with the program's entry.
    setClassHint(display, xwindow, applicationTitle);
    XFlush(display);
}

void outliveWindow(unsigned long x11Window)
{
    if (x11Window == 0) {
        return;
    }
    outlivedWindow = x11Window;
    previousErrorHandler = XSetErrorHandler(onXError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void applyDialogFrame(SDL_Window* window, const std::string& applicationTitle)
{
    SDL_SetWindowResizable(window, SDL_FALSE);
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    Display* display = handles->display;
    const ::Window xwindow = handles->window;
    setFixedFrameHints(display, xwindow);
    setWindowType(display, xwindow, "_NET_WM_WINDOW_TYPE_DIALOG");
    setClassHint(display, xwindow, applicationTitle);
    XFlush(display);
}

bool x11WindowExists(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return true;
    }
    XWindowAttributes attributes;
    return XGetWindowAttributes(handles->display, handles->window, &attributes) != 0;
}

bool isWindowDestroyed(const SDL_SysWMmsg& message, unsigned long x11Window)
{
    if (x11Window == 0 || message.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& event = message.msg.x11.event;
    return event.type == DestroyNotify && event.xdestroywindow.window == x11Window;
}

} // namespace platform::sdl
