#include "platform/sdl/x11/x11_structure_budget.h"

#include "platform/sdl/x11/x11_handles.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
// XESetWireToEvent: how Xlib makes an XEvent of what the server sent; Xlib's queue. Last, as it
// defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::sdl {
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

constexpr std::array<int, 6> kCoalescedTypes{ConfigureNotify, MapNotify, UnmapNotify,
                                             ReparentNotify,  Expose,    KeymapNotify};

// A kind of change of one window: what passed of it since the last pump, and what is held.
// The game's connection has three windows that get them (the main window, the error box, the
// taskbar entry): room for all their kinds.
struct Slot {
    int type = 0;
    ::Window window = 0;
    bool passedInPump = false;
    bool held = false;
    std::uint64_t order = 0; // when the held event came
    XEvent event{};
};
constexpr std::size_t kSlots = 32;

// One connection per process: the window's.
Display* budgetedDisplay = nullptr;
std::array<WireToEvent, LASTEvent> xlibToEvent{}; // Xlib's own, for the coalesced types
std::array<Slot, kSlots> slots{};
std::size_t slotsUsed = 0;
std::uint64_t arrivals = 0;
bool pumping = false;

// The window the change is about (for an unmap or a reparent seen through the parent, not the
// parent's).
::Window changedWindow(const XEvent& event)
{
    switch (event.type) {
    case ConfigureNotify:
        return event.xconfigure.window;
    case MapNotify:
        return event.xmap.window;
    case UnmapNotify:
        return event.xunmap.window;
    case Expose:
        return event.xexpose.window;
    case KeymapNotify:
        return 0; // of no window: SDL reads the keyboard's state anew
    default:
        return event.xreparent.window;
    }
}

// Maps and unmaps are one kind for the order they are handed back in.
int kindOf(int type)
{
    return type == UnmapNotify ? MapNotify : type;
}

bool queued(const Display* display, int type, ::Window window)
{
    for (const _XQEvent* entry = display->head; entry != nullptr; entry = entry->next) {
        if (entry->event.type == type && changedWindow(entry->event) == window) {
            return true;
        }
    }
    return false;
}

Slot* slotFor(int type, ::Window window)
{
    const auto used = slots.begin() + static_cast<std::ptrdiff_t>(slotsUsed);
    const auto slot =
        std::find_if(slots.begin(), used, [&](const Slot& s) { return s.type == type && s.window == window; });
    if (slot != used) {
        return &*slot;
    }
    if (slotsUsed == slots.size()) {
        return nullptr;
    }
    slots[slotsUsed] = Slot{type, window, false, false, 0, {}};
    return &slots[slotsUsed++];
}

// Whether the event goes into Xlib's queue now.
bool admitted(const Display* display, const XEvent& event)
{
    const ::Window window = changedWindow(event);
    Slot* slot = slotFor(event.type, window);
    if (slot == nullptr) {
        return true; // no room to count it: let it pass
    }
    const bool passes = pumping ? !slot->passedInPump : !queued(display, event.type, window);
    if (!passes) {
        slot->held = true;
        slot->order = ++arrivals;
        slot->event = event;
        return false;
    }
    slot->passedInPump = slot->passedInPump || pumping;
    // What is held of its kind came before it.
    for (std::size_t i = 0; i < slotsUsed; ++i) {
        if (slots[i].window == window && kindOf(slots[i].type) == kindOf(event.type)) {
            slots[i].held = false;
        }
    }
    return true;
}

Bool coalesced(Display* display, XEvent* event, xEvent* wire)
{
    const auto type = static_cast<std::size_t>(wire->u.u.type & 0x7F);
    if (xlibToEvent[type](display, event, wire) != True) {
        return False;
    }
    return display != budgetedDisplay || admitted(display, *event) ? True : False;
}

} // namespace

void budgetStructureChanges(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    budgetedDisplay = handles->display;
    slotsUsed = 0;
    pumping = false;
    for (const int type : kCoalescedTypes) {
        // Once per connection: a second call finds ours, and keeps Xlib's from the first.
        if (const WireToEvent previous = XESetWireToEvent(budgetedDisplay, type, coalesced); previous != coalesced) {
            xlibToEvent[static_cast<std::size_t>(type)] = previous;
        }
    }
}

void structurePumpComing()
{
    pumping = budgetedDisplay != nullptr;
}

void structureBudgetPumped()
{
    pumping = false;
    if (budgetedDisplay == nullptr) {
        return;
    }
    // Each put back goes to the head of Xlib's queue: the latest first, so that the earliest
    // ends up at the head.
    std::array<Slot*, kSlots> held{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < slotsUsed; ++i) {
        if (slots[i].held) {
            held[count++] = &slots[i];
        }
    }
    std::sort(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Slot* a, const Slot* b) { return a->order > b->order; });
    for (std::size_t i = 0; i < count; ++i) {
        XPutBackEvent(budgetedDisplay, &held[i]->event);
    }
    slotsUsed = 0;
}

} // namespace platform::sdl
