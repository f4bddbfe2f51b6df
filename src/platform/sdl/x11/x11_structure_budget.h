#pragma once
// Changes of the window's structure beyond what any window manager makes are coalesced as Xlib
// reads them, as input is (x11_input_budget.h), so that a flood of them (a window manager that
// maps, unmaps, reparents and moves the window in a loop) can neither grow the queues without
// end nor hold up a close behind a backlog: SDL answers each ConfigureNotify with two round
// trips and each UnmapNotify with a search of Xlib's queue, and under such a flood its pump never
// returns while Xlib's queue and SDL's grow.
//
// Of each kind (configure, map, unmap, reparent, and what maps and crossings bring along: exposes
// and the keyboard's state) and window:
//   - during SDL's pump the first passes, and the last of the rest is held back;
//   - between pumps one passes whenever Xlib's queue holds none, the last of the rest is held
//     back: SDL waits in Xlib's queue for the map and unmap its own requests make (showing and
//     hiding a window), and finds one there;
//   - the held ones are handed back after the next pump, in the order they came, unless a later
//     one of their kind passed meanwhile (a map and an unmap are of one kind here: the window ends
//     in the mapping state the server reported last).
// A pump sees at most two of each kind and window.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

namespace platform::sdl {

// Starts coalescing the structure changes of the window's X connection. Nothing happens off X11.
void budgetStructureChanges(SDL_Window* window);

// When the wait is over: SDL may be pumped next (and is, before any window is shown or hidden).
void structurePumpComing();

// After SDL_PumpEvents: hands back the last change of each kind held back meanwhile.
void structureBudgetPumped();

} // namespace platform::sdl
