#include "platform/sdl/x11/x11_guarded_properties.h"

#include "platform/sdl/x11/x11_foreign_errors.h"
#include "platform/sdl/x11/x11_handles.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
// XESetWireToEvent: how Xlib makes an XEvent of what the server sent; the connection's resource
// id range. Last, as it defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include <algorithm>
#include <array>

namespace platform::sdl {
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

constexpr std::array<const char*, 2> kGuardedNames{"_NET_WM_STATE", "_NET_FRAME_EXTENTS"};
// Changes that came in while SDL read the ones handed back are handed back in turn, this many
// times a pump at most (the server is grabbed meanwhile: only what was on its way can come).
constexpr int kRoundsPerPump = 4;

// The last change of a guarded property of one of our windows (the main window, the error box),
// not yet handed to SDL.
struct Held {
    ::Window window = 0;
    Atom property = 0;
    XEvent event{};
};
constexpr std::size_t kMostHeld = 8;

// One connection per process: the window's.
Display* guardedDisplay = nullptr;
WireToEvent xlibToEvent = nullptr; // Xlib's own for PropertyNotify
std::array<Atom, kGuardedNames.size()> guardedProperties{};
std::array<Held, kMostHeld> held{};
std::size_t heldCount = 0;

Bool unlessGuarded(Display* display, XEvent* event, xEvent* wire)
{
    if (xlibToEvent(display, event, wire) != True) {
        return False;
    }
    const XPropertyEvent& change = event->xproperty;
    // SDL answers only for the windows our connection made.
    if (display != guardedDisplay || event->type != PropertyNotify || !isOurResource(display, change.window) ||
        std::find(guardedProperties.begin(), guardedProperties.end(), change.atom) == guardedProperties.end()) {
        return True;
    }
    const auto end = held.begin() + static_cast<std::ptrdiff_t>(heldCount);
    auto slot = std::find_if(held.begin(), end,
                             [&](const Held& h) { return h.window == change.window && h.property == change.atom; });
    if (slot == end) {
        if (heldCount == held.size()) {
            return False; // never unread: no room to hold it, so SDL does without it
        }
        ++heldCount;
    }
    *slot = Held{change.window, change.atom, *event};
    return False;
}

// Whether SDL's read of the property stays inside what the server sends: it is in 32 bits an
// item, or there is none.
bool safeToRead(::Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    // No item asked for: only the type and the format come back.
    if (XGetWindowProperty(guardedDisplay, window, property, 0, 0, False, AnyPropertyType, &type, &format, &items,
                           &bytesAfter, &data) != Success) {
        return false;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return type == 0 || format == 32; // 0: None, no such property
}

int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Hands SDL the held changes it may read; true when it handed any.
bool handBack()
{
    std::array<Held, kMostHeld> taken = held;
    const std::size_t count = heldCount;
    heldCount = 0;
    // A window of ours may be gone by now (the error box closed, the main window destroyed by
    // another client): the look at its property fails, and SDL has nothing to read there. The
    // errors of earlier requests go to the usual handler first.
    XSync(guardedDisplay, False);
    const XErrorHandler previous = XSetErrorHandler(ignoreError);
    std::array<bool, kMostHeld> safe{};
    for (std::size_t i = 0; i < count; ++i) {
        safe[i] = safeToRead(taken[i].window, taken[i].property);
    }
    XSetErrorHandler(previous);
    bool handed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (safe[i]) {
            XPutBackEvent(guardedDisplay, &taken[i].event);
            handed = true;
        }
    }
    return handed;
}

} // namespace

void guardWindowProperties(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    Display* display = handles->display;
    for (std::size_t i = 0; i < guardedProperties.size(); ++i) {
        guardedProperties[i] = XInternAtom(display, kGuardedNames[i], False);
    }
    // Once per connection: a second call on the same one finds ours, and keeps Xlib's from the first.
    if (const WireToEvent previous = XESetWireToEvent(display, PropertyNotify, unlessGuarded);
        previous != unlessGuarded) {
        xlibToEvent = previous;
    }
    if (display != guardedDisplay) {
        heldCount = 0;
    }
    guardedDisplay = display;
}

void guardedPropertiesPumped()
{
    if (guardedDisplay == nullptr || heldCount == 0) {
        return;
    }
    XGrabServer(guardedDisplay);
    for (int round = 0; round < kRoundsPerPump && heldCount > 0; ++round) {
        if (handBack()) {
            SDL_PumpEvents();
        }
    }
    XUngrabServer(guardedDisplay);
    XFlush(guardedDisplay);
}

} // namespace platform::sdl
