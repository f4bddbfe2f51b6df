#pragma once
// Changes of the window's structure beyond what any window manager makes are coalesced as Xlib
// reads them, as input is (x11_input_budget.h), so that a flood of them (a window manager that
// maps, unmaps, reparents and moves the window in a loop) can neither grow the queues without
// end nor hold up a close behind a backlog: SDL answers each ConfigureNotify with a round trip,
// and under such a flood its pump never returns while Xlib's queue and SDL's grow.
//
// Between one SDL_PumpEvents and the next, of each kind (configure, map, unmap, reparent) and
// window, the first passes and the last of the rest is held back; the held ones are handed
// back to SDL after the pump, in the order they came. The window ends in the state the server
// reported last, and a pump sees at most two of each kind and window.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

namespace platform::sdl {

// Starts coalescing the structure changes of the window's X connection. Nothing happens off X11.
void budgetStructureChanges(SDL_Window* window);

// After SDL_PumpEvents: hands back the last change of each kind held back meanwhile.
void structureBudgetPumped();

} // namespace platform::sdl
