#pragma once
// Turns SDL's events into the window's input events.
//   - Printable characters come from SDL's text input, one Windows-1252 byte per character
//     (auto-repeat included; the keypad's digits arrive there too, while Num Lock is on).
//   - Enter (keypad Enter too), Esc and Backspace come only as key presses: they become 13, 27, 8.
//     So do the control characters that Ctrl gives with a letter (1 to 26), with Enter (10) and
//     with Backspace (127): SDL's text input drops them.
//   - A key is never counted twice: nothing that arrives as text is also taken from its key press.
//   - Tab moves the focus and never arrives as a character; the arrows move the focus too, and so
//     do the keypad's 8, 2, 4 and 6 while Num Lock is off, when they are arrows.
//   - The window's pixels must be drawn again when the window system lost them, and when SDL
//     made the window's surface anew (its size changed: Wayland's first configure, a scale).
//   - The window closes by the close button (SDL's close event) and when another client destroys
//     it (`x11Window` is its X11 id, 0 off X11).

#include "platform/input.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

void translateEvent(const SDL_Event& event, unsigned long x11Window, std::vector<InputEvent>& out);

} // namespace platform::sdl
