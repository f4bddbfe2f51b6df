#pragma once
// One of the game's fonts opened with SDL_ttf, drawing whole texts: what the build rasterises
// glyphs from and what the tests compare the game's text against. Needs a live TtfSession.

#include "platform/paint/font.h"

#include <SDL_ttf.h> // TTF_Font is SDL_ttf's own: its tag differs between releases

#include <cstdint>
#include <span>
#include <string_view>

namespace rasterise {

struct GlyphBox {
    int minX = 0; // ink columns from the pen: [minX, maxX)
    int maxX = 0;
};

class TtfFont {
public:
    // `bytes` must outlive the font. For a bitmap font SDL_ttf takes the size as the index of a
    // strike; for a scalable one, at its 72 dpi one point is one pixel, so the size asked for is
    // the character height. The classic face is the bitmap one.
    TtfFont(std::span<const unsigned char> bytes, platform::FontFace face, int pixelHeight,
            platform::FontWeight weight);
    ~TtfFont();
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] bool provides(std::uint32_t codePoint) const;
    [[nodiscard]] GlyphBox box(std::uint32_t codePoint) const;
    // Width of the text and the font's line height, as a label sizes itself.
    [[nodiscard]] platform::TextSize measure(std::string_view cp1252) const;
    [[nodiscard]] platform::GlyphMask render(std::string_view cp1252) const;

private:
    TTF_Font* font_ = nullptr;
};

} // namespace rasterise
