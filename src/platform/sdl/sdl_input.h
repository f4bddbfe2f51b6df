#pragma once
// Turns SDL's events into the window's input events.
//   - Printable characters come from SDL's text input, one Windows-1252 byte per character
//     (auto-repeat included; the keypad's digits arrive there too, while Num Lock is on).
//   - Enter (keypad Enter too), Esc and Backspace come only as key presses: they become 13, 27, 8.
//   - A key is never counted twice: nothing that arrives as text is also taken from its key press.
//   - Tab moves the focus and never arrives as a character; the arrows move the focus too.

#include "platform/input.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

void translateEvent(const SDL_Event& event, std::vector<InputEvent>& out);

} // namespace platform::sdl
