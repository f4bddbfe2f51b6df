#pragma once
// Whether the game is built for a POSIX system (the free desktops, and macOS, whose compilers do
// not define __unix__), where signals, resource limits and file descriptors work as POSIX says:
// the files of this room that have a POSIX part and nothing elsewhere (Windows) test this, so
// that a port to another POSIX system finds them working. The browser's POSIX is an emulation
// without them, and its room does not build these files.
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#define BRIVONA_POSIX 1
#else
#define BRIVONA_POSIX 0
#endif
