#pragma once
// The plain types of text shared by the fonts, the rasterised glyph tables and the layout of a
// caption: a text's coverage and size, and which face and weight write it.

#include <cstdint>
#include <vector>

namespace platform {

// Text coverage, 0 (none) to 255 (full), row by row.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    [[nodiscard]] std::uint8_t at(int x, int y) const
    {
        return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// The classic face is a bitmap font with one strike: characters about 12 pixels high in 13-pixel
// lines. The scalable face serves every other size.
enum class FontFace { Classic, Scalable };
enum class FontWeight { Plain, Bold };

} // namespace platform
