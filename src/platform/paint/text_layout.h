#pragma once
// Lays a Windows-1252 text out from rasterised glyphs exactly as the font engine that rasterised
// them draws the whole text: pen positions in 1/64 pixel with the pairs' kerning, each glyph at
// its pen position rounded down, the coverage of overlapping glyphs combined bit by bit, the
// width from the leftmost ink to the furthest of the ink and the pen.

#include "platform/paint/glyphs.h"
#include "platform/paint/rasterised.h"

#include <optional>
#include <string_view>

namespace platform {

// The first position (index of a character) the font cannot draw: a character it lacks, or a
// pair it reshapes. Nothing when it can draw the whole text.
std::optional<std::size_t> undrawableAt(const rasterised::Font& font, std::string_view cp1252);

// Both assume a drawable text.
int layoutWidth(const rasterised::Font& font, std::string_view cp1252);
GlyphMask layoutText(const rasterised::Font& font, std::string_view cp1252);
// The same mask, with the columns only the characters both texts begin with reach copied from
// `previousMask`, the layout of `previous`: a counter's caption redraws only its last digits.
// `keptColumns`, when given, is told how many columns from the left were copied (0 for none).
GlyphMask layoutTextReusing(const rasterised::Font& font, std::string_view cp1252, std::string_view previous,
                            const GlyphMask& previousMask, int* keptColumns = nullptr);

} // namespace platform
