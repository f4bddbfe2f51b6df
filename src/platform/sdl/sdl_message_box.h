#pragma once
// The error box: the platform's own message box, modal over the game's window.

#include <SDL.h>

#include <string>

namespace platform::sdl {

void showErrorBox(SDL_Window* parent, const std::string& title, const std::string& text);

} // namespace platform::sdl
