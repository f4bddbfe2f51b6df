#pragma once
// The game takes no drops, and SDL's drop events are off (sdl_video.cpp), yet SDL's X11 driver
// still answers every message of a drag: it asks the server for the names of the atoms an
// XdndEnter lists and reads the source's type list as atoms whatever its format. An atom that
// nobody interned then ends the program in Xlib's fatal error handler (a BadAtom names no window,
// so it is not one of the errors about other clients that the backend lets pass), and a short
// type list is read past its end. So every Xdnd client message is dropped as Xlib reads it,
// before SDL can see it; nothing else the window is sent changes.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

namespace platform::sdl {

// Drops the drag messages sent to the window's X connection from now on. Nothing happens off X11.
void dropDragMessages(SDL_Window* window);

} // namespace platform::sdl
