#pragma once
// A process limited to a handful of open files (ulimit -n) fails to connect to its display with
// no word of why: SDL's X11 driver opens two connections to the display, and it says only that it
// is not available. When the limit is what stopped it, the message says so.

#include <string>

namespace platform::sdl {

// After a connection failed: " (the process has run out of file descriptors: it may have 4 open
// at once, ulimit -n)" when fewer than two more could be opened, else "". Always "" off POSIX.
std::string fileDescriptorShortage();

} // namespace platform::sdl
