#pragma once
// What SDL has no call for on X11:
//   - the frame: it can be moved and closed but has no minimise or maximise button (Motif hints),
//     and the application title as icon name and window class;
//   - outliving the window: another client may destroy it (xdotool windowclose). X then reports
//     errors for SDL's later requests about it, which must not end the process; the destruction
//     itself arrives as an SDL_SYSWMEVENT, and the game closes as if the close button was used.
//     SDL cannot take such a window down any more (it would wait for X to unmap it).

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

#include <string>

namespace platform::sdl {

// The window's X11 id, or 0 when SDL does not run on X11.
unsigned long x11WindowOf(SDL_Window* window);

void applyFixedFrame(SDL_Window* window, const std::string& applicationTitle);

// The error box's frame: fixed, moved and closed only, a dialog to the window manager.
void applyDialogFrame(SDL_Window* window, const std::string& applicationTitle);

// Ignores X's errors about the window once it is gone and asks SDL for the raw X events that
// isWindowDestroyed() reads. Nothing happens when x11Window is 0.
void outliveWindow(unsigned long x11Window);

bool isWindowDestroyed(const SDL_SysWMmsg& message, unsigned long x11Window);

// False once another client has destroyed the window (true off X11).
bool x11WindowExists(SDL_Window* window);

} // namespace platform::sdl
