#include "platform/sdl/x11/x11_taskbar_entry.h"

#include "platform/sdl/x11/x11_handles.h"
#include "platform/sdl/x11/x11_properties.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace platform::sdl {
namespace {

struct Entry {
    Display* display = nullptr;
    ::Window window = 0; // the entry; 0 when there is none
    ::Window main = 0;
    Atom protocols = 0;
    Atom deleteWindow = 0;
    bool mainOnTheTaskbar = true; // until it is first focused
};
Entry entry;

Atom atom(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// Whether a window manager runs that keeps a taskbar list and lets a window stay off it.
bool taskbarListKept(Display* display)
{
    const ::Window root = DefaultRootWindow(display);
    const Atom check = atom(display, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<unsigned long> wm = longsOf(display, root, check, XA_WINDOW);
    // The check window names itself while its window manager runs.
    if (wm.size() != 1 || longsOf(display, wm[0], check, XA_WINDOW) != wm) {
        return false;
    }
    const std::vector<unsigned long> supported = longsOf(display, root, atom(display, "_NET_SUPPORTED"), XA_ATOM);
    const auto supports = [&](const char* name) {
        return std::find(supported.begin(), supported.end(), atom(display, name)) != supported.end();
    };
    return supports("_NET_WM_STATE_SKIP_TASKBAR") && supports("_NET_ACTIVE_WINDOW");
}

// Sends the window manager a message about `window`, as EWMH has clients ask for changes to it.
void askWindowManager(::Window window, const char* message, long first, long second)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(entry.display, message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(entry.display, DefaultRootWindow(entry.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Once the main window has been focused: window managers give no focus to a new window that is
// off the taskbar (openbox), so it goes off only then.
void keepMainOffTheTaskbar()
{
    constexpr long kAdd = 1;
    askWindowManager(entry.main, "_NET_WM_STATE", kAdd,
                     static_cast<long>(atom(entry.display, "_NET_WM_STATE_SKIP_TASKBAR")));
}

::Window makeEntry(Display* display, ::Window main, const std::string& title)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = StructureNotifyMask;
    const ::Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                                          InputOutput, CopyFromParent, CWEventMask, &attributes);
    XStoreName(display, window, title.c_str());
    XSetIconName(display, window, title.c_str());
    setUtf8Property(display, window, "_NET_WM_NAME", title);
    setUtf8Property(display, window, "_NET_WM_ICON_NAME", title);
    setClassHint(display, window, title);

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = IconicState; // only its taskbar button shows
    XSetWMHints(display, window, &hints);

    setWindowType(display, window, "_NET_WM_WINDOW_TYPE_NORMAL");
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, atom(display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const Atom icon = atom(display, "_NET_WM_ICON");
    const std::vector<unsigned long> pixels = longsOf(display, main, icon, XA_CARDINAL);
    if (!pixels.empty()) {
        XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pixels.data()), static_cast<int>(pixels.size()));
    }
    Atom deleteWindow = atom(display, "WM_DELETE_WINDOW");
    XSetWMProtocols(display, window, &deleteWindow, 1);
    return window;
}

// Asks the window manager to activate the main window as the taskbar asked for the entry (source
// 2: on the user's behalf, which window managers do not hold back as they may an application's).
void activateMain()
{
    constexpr long kForTheUser = 2;
    askWindowManager(entry.main, "_NET_ACTIVE_WINDOW", kForTheUser, CurrentTime);
}

} // namespace

void addTaskbarEntry(SDL_Window* window, const std::string& applicationTitle)
{
    const auto handles = x11HandlesOf(window);
    if (!handles || entry.window != 0 || !taskbarListKept(handles->display)) {
        return;
    }
    Display* display = handles->display;
    entry.display = display;
    entry.main = handles->window;
    entry.protocols = atom(display, "WM_PROTOCOLS");
    entry.deleteWindow = atom(display, "WM_DELETE_WINDOW");
    entry.window = makeEntry(display, handles->window, applicationTitle);
    XMapWindow(display, entry.window); // the window manager keeps it iconic
    XFlush(display);
}

bool handleTaskbarEvent(const SDL_SysWMmsg& message)
{
    if (entry.window == 0 || message.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& event = message.msg.x11.event;
    if (event.xany.window == entry.main && event.type == FocusIn && entry.mainOnTheTaskbar) {
        entry.mainOnTheTaskbar = false;
        keepMainOffTheTaskbar();
        XFlush(entry.display);
        return false;
    }
    if (event.xany.window != entry.window) {
        return false;
    }
    if (event.type == DestroyNotify) {
        entry.window = 0; // another client took it down: nothing left to answer for
        return false;
    }
    if (event.type == MapNotify) {
        XIconifyWindow(entry.display, entry.window, DefaultScreen(entry.display));
        activateMain();
        XFlush(entry.display);
        return false;
    }
    return event.type == ClientMessage && event.xclient.message_type == entry.protocols &&
           static_cast<Atom>(event.xclient.data.l[0]) == entry.deleteWindow;
}

} // namespace platform::sdl
