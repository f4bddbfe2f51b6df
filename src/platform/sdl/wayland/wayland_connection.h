#pragma once
// A lost Wayland compositor. When the compositor goes (it crashed, or was ended), SDL 2.26 sends
// SDL_QUIT, which is what the close button sends too: the game would end with status 0 and no
// word. The connection's own error tells the two apart; a lost one is told in one line,
//   brivona: lost the connection to the Wayland display "wayland-1"
// and the game ends with status 1, as on X11.

#include <SDL.h>

namespace platform::sdl {

// Keeps SDL's connection of `window`, once it is shown; nothing happens off Wayland.
void reportLostWaylandConnection(SDL_Window* window);

// Before every wait and after every SDL_PumpEvents: when the connection has failed, says so and
// ends the process, before the SDL_QUIT that SDL queued for it is taken for a close. Nothing of
// SDL's may run then: its shutdown would talk to the dead connection again, and libdecor's
// (0.1) dispatch, which SDL's wait and pump call, spins for ever on a failed connection that
// still holds events SDL read but did not dispatch.
void checkWaylandConnection();

} // namespace platform::sdl
