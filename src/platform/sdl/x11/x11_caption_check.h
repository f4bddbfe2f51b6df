#pragma once
// SDL writes the window's caption through Xlib's locale conversion, which reads Xlib's locale
// files; when they cannot be read (a process out of file descriptors, ulimit -n) SDL leaves the
// window without a caption and says nothing. The backend looks, and says it once.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

namespace platform::sdl {

// Tells on stderr when the window has no caption. Nothing happens off X11.
void checkCaption(SDL_Window* window);

} // namespace platform::sdl
