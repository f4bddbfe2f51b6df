#pragma once
// A failure the player is to read: the page shows it over the game, in Portuguese, with `detail`
// in English for a bug report (index.html's brivonaFailed). `ended`: the game stopped with it.
// The console's line is the caller's, as on the desktop.

#include <string>

namespace platform::sdl {

void tellPage(const std::string& detail, bool ended);

} // namespace platform::sdl
