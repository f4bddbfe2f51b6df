#include "platform/sdl/x11/x11_drag_messages.h"

#include "platform/sdl/x11/x11_handles.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
// XESetWireToEvent: how Xlib makes an XEvent of what the server sent. Last, as it defines min
// and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include <algorithm>
#include <array>

namespace platform::sdl {
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// The messages of the drag and drop protocol, both the target's and the source's.
constexpr std::array<const char*, 6> kDragMessageNames{"XdndEnter", "XdndPosition", "XdndStatus",
                                                       "XdndLeave", "XdndDrop",     "XdndFinished"};

// One connection per process: the window's.
Display* guardedDisplay = nullptr;
WireToEvent xlibToEvent = nullptr; // Xlib's own for ClientMessage
std::array<Atom, kDragMessageNames.size()> dragMessages{};

Bool unlessDragMessage(Display* display, XEvent* event, xEvent* wire)
{
    if (xlibToEvent(display, event, wire) != True) {
        return False;
    }
    if (display != guardedDisplay || event->type != ClientMessage) {
        return True;
    }
    const Atom type = event->xclient.message_type;
    return std::find(dragMessages.begin(), dragMessages.end(), type) == dragMessages.end() ? True : False;
}

} // namespace

void dropDragMessages(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    Display* display = handles->display;
    std::array<char*, kDragMessageNames.size()> names{};
    std::transform(kDragMessageNames.begin(), kDragMessageNames.end(), names.begin(),
                   [](const char* name) { return const_cast<char*>(name); }); // Xlib's prototype is not const
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, dragMessages.data());
    // Once per connection: a second call on the same one finds ours, and keeps Xlib's from the first.
    if (const WireToEvent previous = XESetWireToEvent(display, ClientMessage, unlessDragMessage);
        previous != unlessDragMessage) {
        xlibToEvent = previous;
    }
    guardedDisplay = display;
}

} // namespace platform::sdl
