/*
 * Measures a line of Windows-1252 text and renders it into a coverage mask from a font's
 * ready-made glyph bitmaps. place() walks the pen once over the text and records each glyph's
 * column and the overall extent. layoutWidth() and layoutText() both build on it, so a measured
 * width equals the width of the mask. undrawableAt() works apart from them and finds where the
 * font cannot show a text.
 */
#include "platform/text_layout.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The first byte is the high one, so keys order by first character, then second: 'A', 'V' gives
// 0x4156.
std::uint16_t pairOf(std::uint8_t first, std::uint8_t second)
{
    return static_cast<std::uint16_t>(first << 8 | second);
}

rasterised::Kerning kerningOf(const rasterised::Font& font, char first, char second)
{
    const std::uint16_t pair = pairOf(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second));
    // The search needs the kerning table in ascending order of pair; a pair without an entry gets
    // a default Kerning.
    const auto found = std::lower_bound(font.kerning.begin(), font.kerning.end(), pair,
                                        [](const rasterised::Kerning& k, std::uint16_t p) { return k.pair < p; });
    return found != font.kerning.end() && found->pair == pair ? *found : rasterised::Kerning{};
}

const rasterised::Glyph& glyphOf(const rasterised::Font& font, char c)
{
    // char may be signed: without the cast, bytes from 0x80 up could become negative indexes.
    return font.glyphs[static_cast<std::uint8_t>(c)];
}

// Pixel columns of each glyph's pen, and the text's extent from its leftmost ink (minX, at most
// 0) to the furthest of ink and pen (maxX).
struct Placement {
    std::vector<int> pens;
    int minX = 0;
    int maxX = 0;
    int height = 0;
};

Placement place(const rasterised::Font& font, std::string_view text)
{
    Placement placement;
    placement.pens.reserve(text.size());
    placement.height = font.lineHeight;
    std::int64_t pen = 0; // 1/64 pixel
    for (std::size_t i = 0; i < text.size(); ++i) {
        const rasterised::Glyph& glyph = glyphOf(font, text[i]);
        // Only the column is rounded down. The pen keeps its fraction, so rounding errors do not
        // add up: pen 100 gives column 1 and carries 36/64 on.
        const int column = static_cast<int>(pen >> 6);
        placement.pens.push_back(column);
        placement.minX = std::min(placement.minX, column + glyph.left);
        placement.maxX = std::max(placement.maxX, column + glyph.right);
        placement.height = std::max(placement.height, static_cast<int>(glyph.height));
        pen += glyph.advance;
        // A pair adjusts two advances: its second value applies after its second glyph, its first
        // value after its first glyph.
        if (i > 0) {
            pen += kerningOf(font, text[i - 1], text[i]).second;
        }
        if (i + 1 < text.size()) {
            pen += kerningOf(font, text[i], text[i + 1]).first;
        }
    }
    // The final pen counts as well, so the advance of a trailing space is part of the width.
    placement.maxX = std::max(placement.maxX, static_cast<int>(pen >> 6));
    return placement;
}

} // namespace

std::optional<std::size_t> undrawableAt(const rasterised::Font& font, std::string_view cp1252)
{
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        if (!glyphOf(font, cp1252[i]).provided) {
            return i;
        }
        if (i + 1 < cp1252.size() && std::binary_search(font.unshaped.begin(), font.unshaped.end(),
                                                        pairOf(static_cast<std::uint8_t>(cp1252[i]),
                                                               static_cast<std::uint8_t>(cp1252[i + 1])))) {
            // For an unshaped pair this is the index of its first character.
            return i;
        }
    }
    return std::nullopt;
}

int layoutWidth(const rasterised::Font& font, std::string_view cp1252)
{
    if (cp1252.empty()) {
        return 0;
    }
    const Placement placement = place(font, cp1252);
    return placement.maxX - placement.minX;
}

GlyphMask layoutText(const rasterised::Font& font, std::string_view cp1252)
{
    GlyphMask mask;
    if (cp1252.empty()) {
        return mask;
    }
    const Placement placement = place(font, cp1252);
    mask.width = placement.maxX - placement.minX;
    mask.height = placement.height;
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const rasterised::Glyph& glyph = glyphOf(font, cp1252[i]);
        // Subtracting minX moves the leftmost ink to column 0: with minX -2, pen 0 and origin 1,
        // the bitmap starts at column 1.
        const int left = placement.pens[i] - placement.minX - glyph.origin;
        const int first = std::max(0, -left); // the glyph's columns that fall inside the mask
        const int last = std::min(static_cast<int>(glyph.width), mask.width - left);
        // Rows need no clipping, because the mask is at least as high as the tallest glyph used.
        for (int y = 0; y < glyph.height; ++y) {
            const std::uint8_t* source = glyph.coverage + static_cast<std::ptrdiff_t>(y) * glyph.width;
            std::uint8_t* target = mask.coverage.data() + static_cast<std::ptrdiff_t>(y) * mask.width + left;
            for (int x = first; x < last; ++x) {
                // Kerned glyphs may overlap; a plain store would let the empty pixels of one erase
                // the ink of the other.
                target[x] |= source[x];
            }
        }
    }
    return mask;
}

} // namespace platform
