#pragma once
// SDL_GAMECONTROLLERCONFIG_FILE names a file of pad mappings that SDL reads when it starts its
// pads. SDL opens whatever it names: a FIFO nobody writes to holds the start-up for ever inside
// SDL, a device reads on for as long as it gives. So the game opens the file itself, without
// waiting, and hands SDL only a regular file: SDL then reads that very file, by its descriptor
// (/proc/self/fd/N), whatever the name is made to point to meanwhile. Anything else is left out,
// with one line that says why.

namespace platform::sdl {

// Before SDL starts. Nothing happens when the variable is not set, nor off Linux.
void keepPadMappingsFileSafe();

} // namespace platform::sdl
