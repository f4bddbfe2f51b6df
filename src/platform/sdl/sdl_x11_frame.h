#pragma once
// On X11, the window manager hints SDL has no call for: a frame that can be moved and closed but
// has no minimise or maximise button, and the application title as icon name.

#include <SDL.h>

#include <string>

namespace platform::sdl {

void applyFixedFrame(SDL_Window* window, const std::string& applicationTitle);

} // namespace platform::sdl
