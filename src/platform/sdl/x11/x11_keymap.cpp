#include "platform/sdl/x11/x11_keymap.h"

#include <array>
#include <atomic>

#include "platform/sdl/x11/x11_handles.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
// XESetWireToEvent: how Xlib makes an XEvent of what the server sent. Last, as it defines min
// and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace platform::sdl {
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// One connection per process: the window's. Changes of a kind: MappingModifier, MappingKeyboard,
// MappingPointer.
Display* coalescedDisplay = nullptr;
std::array<std::atomic<bool>, 3> changeWaits{}; // a MappingNotify of that kind is queued, not yet handled
WireToEvent coreToEvent = nullptr;
WireToEvent xkbToEvent = nullptr; // Xlib makes MappingNotify out of XKB's map changes too

bool isKindOfChange(int request)
{
    return request >= 0 && request < static_cast<int>(changeWaits.size());
}

// Whether the event is to be queued.
Bool queuedUnlessCovered(const XEvent& event)
{
    if (event.type != MappingNotify || !isKindOfChange(event.xmapping.request)) {
        return True;
    }
    return changeWaits[static_cast<std::size_t>(event.xmapping.request)].exchange(true) ? False : True;
}

Bool fromCoreEvent(Display* display, XEvent* event, xEvent* wire)
{
    return coreToEvent(display, event, wire) == True ? queuedUnlessCovered(*event) : False;
}

Bool fromXkbEvent(Display* display, XEvent* event, xEvent* wire)
{
    return xkbToEvent(display, event, wire) == True ? queuedUnlessCovered(*event) : False;
}

// SDL hands every X event it takes from the queue to the window events before handling it: from
// here on, a change of that kind is news again.
int SDLCALL noteHandledChange(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr || event->syswm.msg->subsystem != SDL_SYSWM_X11) {
        return 1;
    }
    const XEvent& x11 = event->syswm.msg->msg.x11.event;
    if (x11.type == MappingNotify && isKindOfChange(x11.xmapping.request)) {
        changeWaits[static_cast<std::size_t>(x11.xmapping.request)] = false;
    }
    return 1;
}

// Installs `ours` for the event number and returns what it replaced (only once per connection).
WireToEvent wrap(Display* display, int eventNumber, WireToEvent ours, WireToEvent current)
{
    const WireToEvent previous = XESetWireToEvent(display, eventNumber, ours);
    return previous == ours ? current : previous;
}

} // namespace

void coalesceKeymapChanges(SDL_Window* window)
{
    SDL_EventState(SDL_KEYMAPCHANGED, SDL_IGNORE);
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    Display* display = handles->display;
    if (display != coalescedDisplay) { // SDL opened the display anew: nothing of ours is on it
        coreToEvent = nullptr;
        xkbToEvent = nullptr;
        coalescedDisplay = display;
    }
    keymapChangesPumped();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_DelEventWatch(noteHandledChange, nullptr);
    SDL_AddEventWatch(noteHandledChange, nullptr);
    coreToEvent = wrap(display, MappingNotify, fromCoreEvent, coreToEvent);
    int opcode = 0;
    int xkbEventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &xkbEventBase, &errorBase, &major, &minor) == True) {
        xkbToEvent = wrap(display, xkbEventBase + XkbEventCode, fromXkbEvent, xkbToEvent);
    }
}

void keymapChangesPumped()
{
    for (std::atomic<bool>& waits : changeWaits) {
        waits = false;
    }
}

} // namespace platform::sdl
