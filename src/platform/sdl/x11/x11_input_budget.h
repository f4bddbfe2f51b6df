#pragma once
// Input beyond what anyone types is dropped as Xlib reads it, so that a flood of it (a stuck
// device, a program sending events) can neither grow the queues without end nor hold up a close
// behind a backlog. SDL's pump reads the X connection for as long as Xlib's queue holds events,
// and its key releases read more: under a flood it never returns, while Xlib's queue grows and
// SDL's fills until SDL drops whatever comes next, a close too.
//
// What is dropped, beyond kInputPerPump between one SDL_PumpEvents and the next (a fixed rate
// would not do: a loaded machine handles less than any rate that a fast one keeps up with, so the
// budget is renewed by the pump, which the event loop calls once a round, after it has handled
// all that the pump before brought in):
//   - key and button presses, pointer motion, the pointer entering and leaving the window, and
//     focus changes;
//   - a key or button release whose press was dropped (a release is kept exactly when its press
//     was, so nothing stays held down);
//   - of the focus changes dropped meanwhile, the last is handed back to SDL after the pump: the
//     window ends in the state the server reported last.
// Nothing else is dropped: closes, exposes, the window's mapping, configuration and properties,
// keyboard mapping changes (x11_keymap.h) come through whatever the rate.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

namespace platform::sdl {

// Input events that pass between two pumps: far beyond a person's typing and clicking, and
// beyond xdotool's fastest typing (about a thousand keys a second, which the loop takes a few at
// a time).
inline constexpr int kInputPerPump = 256;

// Starts budgeting the input of the window's X connection. Nothing happens off X11.
void budgetInput(SDL_Window* window);

// After SDL_PumpEvents: renews the budget and hands back the last focus change dropped
// meanwhile, if any.
void inputBudgetPumped();

} // namespace platform::sdl
