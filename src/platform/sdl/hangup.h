#pragma once
// A hang-up (the terminal closed, the user logged out) closes the game as SIGTERM does: SDL turns
// SIGINT and SIGTERM into a quit event, and knows nothing of SIGHUP, whose default action would
// end the game at once, with status 129 and no word.

namespace platform::sdl {

// After SDL_Init: from now on SIGHUP is taken as SIGTERM, when SDL answers SIGTERM and SIGHUP is
// not ignored (nohup). Nothing happens off POSIX.
void closeOnHangup();

} // namespace platform::sdl
