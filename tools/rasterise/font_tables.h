#pragma once
// A font's glyph table for the game, built with SDL_ttf (each character's coverage as it draws
// it alone) and HarfBuzz on the same font file (pen advances and what each pair adds to
// them, in 1/64 pixel, as SDL_ttf's own shaping places them, with what the SDL_ttf release adds
// to a bold pen). A pair HarfBuzz joins into a ligature, moves up or down or draws with other
// glyphs is listed as not drawable. Every character and every other pair is then laid out from
// the table and compared with SDL_ttf's drawing (table_check.h): the construction throws,
// naming the font and the release, when any differs.

#include "platform/paint/font.h"
#include "platform/paint/rasterised.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rasterise {

class FontTable {
public:
    FontTable(std::span<const unsigned char> bytes, platform::FontFace face, int pixelHeight,
              platform::FontWeight weight);
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;
    FontTable(FontTable&&) = default;
    FontTable& operator=(FontTable&&) = default;

    // Points into this table.
    [[nodiscard]] platform::rasterised::Font view() const;
    [[nodiscard]] const std::vector<std::uint8_t>& coverage(int code) const
    {
        return coverage_[static_cast<std::size_t>(code)];
    }

private:
    platform::FontFace face_;
    int pixelHeight_;
    platform::FontWeight weight_;
    int lineHeight_ = 0;
    std::vector<platform::rasterised::Glyph> glyphs_;
    std::vector<std::vector<std::uint8_t>> coverage_;
    std::vector<platform::rasterised::Kerning> kerning_;
    std::vector<std::uint16_t> unshaped_;
};

} // namespace rasterise
