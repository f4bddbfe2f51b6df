#include "platform/sdl/x11/x11_guarded_properties.h"

#include "platform/sdl/x11/x11_handles.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
// XESetWireToEvent: how Xlib makes an XEvent of what the server sent. Last, as it defines min
// and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include <array>
#include <optional>

namespace platform::sdl {
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

constexpr std::array<const char*, 2> kGuardedNames{"_NET_WM_STATE", "_NET_FRAME_EXTENTS"};
// Changes that came in while SDL read the ones handed back are handed back in turn, this many
// times a pump at most (the server is grabbed meanwhile: only what was on its way can come).
constexpr int kRoundsPerPump = 4;

struct Guarded {
    Atom property = 0;
    std::optional<XEvent> held; // its last change, not yet handed to SDL
};

// One connection per process: the window's.
Display* guardedDisplay = nullptr;
::Window guardedWindow = 0;
WireToEvent xlibToEvent = nullptr; // Xlib's own for PropertyNotify
std::array<Guarded, kGuardedNames.size()> guarded{};

Bool unlessGuarded(Display* display, XEvent* event, xEvent* wire)
{
    if (xlibToEvent(display, event, wire) != True) {
        return False;
    }
    if (display != guardedDisplay || event->type != PropertyNotify || event->xproperty.window != guardedWindow) {
        return True;
    }
    for (Guarded& property : guarded) {
        if (property.property == event->xproperty.atom) {
            property.held = *event;
            return False;
        }
    }
    return True;
}

// Whether SDL's read of the property stays inside what the server sends: it is in 32 bits an
// item, or there is none.
bool safeToRead(::Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    // No item asked for: only the type and the format come back.
    if (XGetWindowProperty(guardedDisplay, guardedWindow, property, 0, 0, False, AnyPropertyType, &type, &format,
                           &items, &bytesAfter, &data) != Success) {
        return false;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return type == 0 || format == 32; // 0: None, no such property
}

// Hands SDL the held changes it may read; true when it handed any.
bool handBack()
{
    bool handed = false;
    for (Guarded& property : guarded) {
        if (!property.held) {
            continue;
        }
        XEvent event = *property.held;
        property.held.reset();
        if (safeToRead(property.property)) {
            XPutBackEvent(guardedDisplay, &event);
            handed = true;
        }
    }
    return handed;
}

bool anyHeld()
{
    for (const Guarded& property : guarded) {
        if (property.held) {
            return true;
        }
    }
    return false;
}

} // namespace

void guardWindowProperties(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    Display* display = handles->display;
    for (std::size_t i = 0; i < guarded.size(); ++i) {
        guarded[i] = Guarded{XInternAtom(display, kGuardedNames[i], False), std::nullopt};
    }
    // Once per connection: a second call on the same one finds ours, and keeps Xlib's from the first.
    if (const WireToEvent previous = XESetWireToEvent(display, PropertyNotify, unlessGuarded);
        previous != unlessGuarded) {
        xlibToEvent = previous;
    }
    guardedDisplay = display;
    guardedWindow = handles->window;
}

void guardedPropertiesPumped()
{
    if (guardedDisplay == nullptr || !anyHeld()) {
        return;
    }
    XGrabServer(guardedDisplay);
    for (int round = 0; round < kRoundsPerPump && anyHeld(); ++round) {
        if (handBack()) {
            SDL_PumpEvents();
        }
    }
    XUngrabServer(guardedDisplay);
    XFlush(guardedDisplay);
}

} // namespace platform::sdl
