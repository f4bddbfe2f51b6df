#include "platform/sdl/x11/x11_input_budget.h"

#include "platform/sdl/x11/x11_handles.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
// XESetWireToEvent: how Xlib makes an XEvent of what the server sent. Last, as it defines min
// and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include <array>
#include <bitset>
#include <optional>

namespace platform::sdl {
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

constexpr std::array<int, 9> kBudgetedTypes{KeyPress,    KeyRelease,  ButtonPress, ButtonRelease, MotionNotify,
                                            EnterNotify, LeaveNotify, FocusIn,     FocusOut};

// One connection per process: the window's.
Display* budgetedDisplay = nullptr;
std::array<WireToEvent, LASTEvent> xlibToEvent{}; // Xlib's own, for the budgeted types
int budget = kInputPerPump;                       // input events that may still pass before the next pump
std::bitset<256> keysAdmitted;                    // by keycode: pressed, and the press passed
std::bitset<32> buttonsAdmitted;                  // by button
std::optional<XEvent> droppedFocus;               // the last focus change dropped since the pump

bool spendBudget()
{
    if (budget <= 0) {
        return false;
    }
    --budget;
    return true;
}

// Whether the event goes into Xlib's queue.
bool admitted(const XEvent& event)
{
    switch (event.type) {
    case KeyPress:
        return keysAdmitted[event.xkey.keycode & 0xFF] = spendBudget();
    case ButtonPress:
        return buttonsAdmitted[event.xbutton.button & 31] = spendBudget();
    case KeyRelease: {
        const bool pressed = keysAdmitted[event.xkey.keycode & 0xFF];
        keysAdmitted[event.xkey.keycode & 0xFF] = false;
        return pressed;
    }
    case ButtonRelease: {
        const bool pressed = buttonsAdmitted[event.xbutton.button & 31];
        buttonsAdmitted[event.xbutton.button & 31] = false;
        return pressed;
    }
    case FocusIn:
    case FocusOut:
        if (spendBudget()) {
            droppedFocus.reset(); // a later change than the dropped one is on its way
            return true;
        }
        droppedFocus = event;
        return false;
    default:
        return spendBudget();
    }
}

Bool budgeted(Display* display, XEvent* event, xEvent* wire)
{
    const auto type = static_cast<std::size_t>(wire->u.u.type & 0x7F);
    if (xlibToEvent[type](display, event, wire) != True) {
        return False;
    }
    return admitted(*event) ? True : False;
}

} // namespace

void budgetInput(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    budgetedDisplay = handles->display;
    for (const int type : kBudgetedTypes) {
        // Once per connection: a second call finds ours, and keeps Xlib's from the first.
        if (const WireToEvent previous = XESetWireToEvent(budgetedDisplay, type, budgeted); previous != budgeted) {
            xlibToEvent[static_cast<std::size_t>(type)] = previous;
        }
    }
}

void inputBudgetPumped()
{
    budget = kInputPerPump;
    if (budgetedDisplay == nullptr || !droppedFocus) {
        return;
    }
    XEvent focus = *droppedFocus;
    droppedFocus.reset();
    XPutBackEvent(budgetedDisplay, &focus);
}

} // namespace platform::sdl
