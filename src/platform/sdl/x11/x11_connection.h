#pragma once
// Losing the X server: one line of our own and exit status 1, instead of Xlib's message.

#include <SDL.h>

namespace platform::sdl {

// From now on a broken X connection ends the program with `brivona: lost the connection to the X
// display "NAME"` on stderr and status 1. Nothing happens when the window is not on X11.
void reportLostX11Connection(SDL_Window* window);

} // namespace platform::sdl
