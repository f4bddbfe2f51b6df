#pragma once
// Decoding the game's pictures with SDL_image, as the build does once for the game and the tests
// do to check the result.

#include "platform/paint/image.h"

#include <span>

namespace rasterise {

// Decodes a raster picture (XPM or PNG). Throws PlatformError when the bytes do not decode.
platform::Image decodeImage(std::span<const unsigned char> bytes);

// Renders an SVG drawing, stretched to width x height. Throws PlatformError on failure.
platform::Image renderDrawing(std::span<const unsigned char> svg, int width, int height);

} // namespace rasterise
