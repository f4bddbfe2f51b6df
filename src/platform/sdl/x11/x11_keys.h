#pragma once
// The control characters of Ctrl with '@', '[', '\', ']', '^' and '_' (0 and 27 to 31). Which key
// types these depends on the layout and on Shift ('^' is Shift+6 on a US keyboard), and SDL's key
// events tell neither, so they are read from the raw X key press: the character the key would type
// without Ctrl. The letters' control characters come from SDL's key events (sdl_input.cpp).

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include "platform/sdl/window_system.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform::sdl {

std::optional<std::uint8_t> x11ControlSymbolCharacter(const SDL_SysWMmsg& message);

// A raw X key press: whether Alt (Mod1, without Ctrl) or the Windows key (Mod4) was held, and
// whether its symbol is a dead key. AltGr is its own modifier (Mod5) and types as usual.
std::optional<window_system::SystemKeyPress> x11KeyPress(const SDL_SysWMmsg& message);

} // namespace platform::sdl
