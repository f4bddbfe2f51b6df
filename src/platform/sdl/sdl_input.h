#pragma once
// Turns SDL's events into the window's input events.
//   - Printable characters come from SDL's text input, one Windows-1252 byte per character
//     (auto-repeat included; the keypad's digits arrive there too, while Num Lock is on).
//   - Enter (keypad Enter too), Esc and Backspace come only as key presses: they become 13, 27, 8.
//     So do the control characters that Ctrl gives with a letter (1 to 26), with Enter (10) and
//     with Backspace (127): SDL's text input drops them. Ctrl with '@', '[', '\', ']', '^' and '_'
//     (0, 27 to 31) comes from the raw X key press (x11/x11_keys.h).
//   - A key is never counted twice: nothing that arrives as text is also taken from its key press.
//   - The space bar's press (not its auto-repeat) and release also arrive on their own: the
//     check box toggles on the release.
//   - The window's activation and deactivation arrive (keyboard focus gained and lost); a change
//     of its size counts as lost pixels.
//   - Tab moves the focus and never arrives as a character; the arrows move the focus too, and so
//     do the keypad's 8, 2, 4 and 6 while Num Lock is off, or with Shift while it is on, when they
//     are arrows.
//   - The window's pixels must be drawn again when the window system lost them, and when SDL
//     made the window's surface anew (its size changed: Wayland's first configure, a scale, or
//     another client's resize, which the backend undoes).
//   - The window closes by the close button (SDL's close event) and when another client destroys
//     it (`nativeWindow` is the window system's id of it, 0 where there is none).

#include "platform/base/input.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {

// The control character Ctrl gives with `character` ('@', a letter of either case, '[', '\\',
// ']', '^', '_'): 0 to 31; nothing for any other character.
std::optional<std::uint8_t> controlCharacterOf(std::uint32_t character);

void translateEvent(const SDL_Event& event, unsigned long nativeWindow, std::vector<InputEvent>& out);

} // namespace platform::sdl
