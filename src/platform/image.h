#pragma once
// Decoded pictures: straight (non-premultiplied) 0xAARRGGBB pixels, row by row.

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height, 0xAARRGGBB

    [[nodiscard]] std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    [[nodiscard]] std::uint8_t alphaAt(int x, int y) const { return static_cast<std::uint8_t>(at(x, y) >> 24); }
    [[nodiscard]] std::uint32_t rgbAt(int x, int y) const { return at(x, y) & 0x00FFFFFFu; }
};

// Decodes an embedded raster picture (XPM or PNG). Throws PlatformError when the bytes do not decode.
Image decodeImage(std::span<const unsigned char> bytes);

// Renders an embedded SVG drawing, stretched to width x height. Throws PlatformError on failure.
Image renderDrawing(std::span<const unsigned char> svg, int width, int height);

} // namespace platform
