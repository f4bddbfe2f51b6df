#pragma once
// Pictures as pixels: straight (non-premultiplied) 0xAARRGGBB, row by row.

#include <cstdint>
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

} // namespace platform
