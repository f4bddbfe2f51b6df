#pragma once
// Keyboard mapping changes on X11, taken in bulk. A program that types characters the keymap
// lacks (xdotool, on-screen keyboards, some input tools) binds each one to a spare key for a
// single keystroke: two MappingNotify events per character. SDL answers every MappingNotify with
// a refresh of its whole keymap (three round trips to the server and a walk over every key), so
// a few hundred such characters a second leave the game behind, and while it is behind, Xlib's
// queue and SDL's grow and a close waits behind them.
//
// A refresh reads the server's mapping as it is at that moment, so one MappingNotify that still
// waits in Xlib's queue covers every later change of the same kind: such later ones are dropped
// as Xlib reads them, before they are queued. Keys keep their order against the changes: a key
// pressed after a change is translated after the refresh that the waiting MappingNotify brings
// (Xlib's own key lookups also refresh themselves from the changes it noted). A real change of
// layout (setxkbmap) thus reaches SDL's keymap before the next key, as before.
// SDL_KEYMAPCHANGED, which nothing here reads, is not queued at all.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

namespace platform::sdl {

// Starts dropping the MappingNotify events that a waiting one covers, on the window's X
// connection. Nothing happens off X11.
void coalesceKeymapChanges(SDL_Window* window);

// After SDL_PumpEvents: Xlib's queue is empty, so no MappingNotify waits in it any more.
void keymapChangesPumped();

} // namespace platform::sdl
