#pragma once
// The game in the browser: builds the main window on the page's canvas and takes the first round;
// the browser's call backs run the rest (platform/sdl/web/web_loop.h) for as long as the page
// lives. The page's entry uses it as it is; the tests' page with a refused timer adjusts the form,
// and the traced page of the ports' pacing check (bench/ports/) attaches its trace: the variant is
// the desktop's (window/game_wiring.h).

#include "window/game_wiring.h"

namespace game {

// 0 once the game runs; 1 when it could not start, told on the console's error output in one line.
int startWebGame(const window::GameVariant& variant = {});

} // namespace game
