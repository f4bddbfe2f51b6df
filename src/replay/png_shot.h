#pragma once
// The `shot` command: the framebuffer, as the compositor painted it, written as a PNG.

#include "platform/paint/framebuffer.h"

#include <string>

namespace replay {

// Writes `frame` (opaque 0xFFRRGGBB pixels) to `file` as a PNG. Returns an empty string on
// success, else what went wrong.
std::string writePng(const platform::Framebuffer& frame, const std::string& file);

} // namespace replay
