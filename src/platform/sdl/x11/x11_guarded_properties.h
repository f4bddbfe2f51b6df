#pragma once
// Properties of our windows that SDL's X11 driver reads when told they changed, as arrays of
// 32-bit items, without looking at the format they were written in: _NET_WM_STATE (as atoms) and
// _NET_FRAME_EXTENTS (as four numbers). Any client may write a window's properties, and one
// written with 8 or 16 bits an item is a buffer a quarter or half the size SDL reads, so SDL reads
// past its end. So their PropertyNotify events are held back as Xlib reads them (the last of each
// property), and after SDL's pump the backend looks at the properties itself, with the server
// grabbed: a property in 32 bits (or gone) has its event handed back to SDL, which reads it
// before the grab ends and nobody can write it meanwhile; any other is left unread. A window
// manager writes both in 32 bits.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

namespace platform::sdl {

// Starts guarding the properties of the windows of `window`'s X connection (the error box's
// too). Nothing happens off X11.
void guardWindowProperties(SDL_Window* window);

// After SDL_PumpEvents: hands SDL the changes held back meanwhile whose properties it can read
// safely, and pumps SDL again to read them.
void guardedPropertiesPumped();

} // namespace platform::sdl
