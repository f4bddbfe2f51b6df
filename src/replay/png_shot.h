#pragma once
// The `shot` command: the framebuffer, as the compositor painted it, written as a PNG.

#include "platform/paint/framebuffer.h"

#include <csignal>
#include <string>

namespace replay {

// Writes `frame` (opaque 0xFFRRGGBB pixels) to `file` as a PNG. Returns an empty string on
// success, else what went wrong.
std::string writePng(const platform::Framebuffer& frame, const std::string& file);

// The signals that end a replay part way (a Ctrl+C, a kill, a closed terminal). A shot keeps them
// blocked while it makes and while it renames its temporary file, so that a handler of them that
// calls removeUnfinishedShot() finds the file made and not yet renamed, or none.
inline constexpr int kShotEndingSignals[] = {SIGHUP, SIGINT, SIGTERM};

// Removes the temporary file of the shot being written, if one is; safe in a signal handler.
void removeUnfinishedShot();

} // namespace replay
