// The classic bold face has no drawing of its own: the font file holds plain strikes only, and
// bold is SDL_ttf's emboldening of the plain glyph, one column wider, each pixel inked where the
// plain glyph or its left neighbour is (as a raster font's simulated bold has always been drawn).
// The degree sign of "1° Marcha" is a ring of 3 x 3 around a hole one pixel wide, which that one
// column closes: in bold it is a filled 4 x 3 mark, and this pins that as the face's own drawing.

#include "platform/paint/rasterised.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using platform::FontFace;
using platform::FontWeight;
using platform::rasterised::Glyph;

std::uint8_t at(const Glyph& glyph, int x, int y)
{
    if (x < 0 || x >= glyph.width || y < 0 || y >= glyph.height) {
        return 0;
    }
    return glyph.coverage[y * glyph.width + x];
}

std::string rows(const Glyph& glyph)
{
    std::string text;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            text += at(glyph, x, y) != 0 ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

const platform::rasterised::Font& classic(FontWeight weight)
{
    const auto* font = platform::rasterised::findFont(FontFace::Classic, 12, weight);
    if (font == nullptr) {
        throw std::runtime_error("the build has no classic font of that weight");
    }
    return *font;
}

TEST(ClassicBold, IsThePlainGlyphWidenedByOneColumn)
{
    const auto& plain = classic(FontWeight::Plain);
    const auto& bold = classic(FontWeight::Bold);
    int inked = 0;
    for (int code = 0; code < 256; ++code) {
        const Glyph& p = plain.glyphs[code];
        const Glyph& b = bold.glyphs[code];
        ASSERT_EQ(p.provided, b.provided) << "character " << code;
        if (!p.provided) {
            continue;
        }
        ASSERT_EQ(b.height, p.height) << "character " << code;
        // Columns from the pen, over both boxes.
        const int first = std::min(-p.origin, -b.origin) - 1;
        const int last = std::max(p.width - p.origin, b.width - b.origin) + 1;
        bool any = false;
        for (int y = 0; y < b.height; ++y) {
            for (int u = first; u <= last; ++u) {
                const std::uint8_t expected = std::max(at(p, u + p.origin, y), at(p, u - 1 + p.origin, y));
                any = any || expected != 0;
                ASSERT_EQ(at(b, u + b.origin, y), expected)
                    << "character " << code << " at column " << u << ", row " << y << "\nplain:\n"
                    << rows(p) << "bold:\n"
                    << rows(b);
            }
        }
        inked += any ? 1 : 0;
    }
    EXPECT_GT(inked, 150); // the comparison saw the glyphs, not only blanks
}

TEST(ClassicBold, TheDegreeSignIsTheClosedRing)
{
    const Glyph& plain = classic(FontWeight::Plain).glyphs[0xB0];
    const Glyph& bold = classic(FontWeight::Bold).glyphs[0xB0];
    // The rows and columns with ink: the glyph's box is the line's.
    const auto ink = [](const Glyph& glyph) {
        int left = glyph.width;
        int right = -1;
        std::string text;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                if (at(glyph, x, y) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        for (int y = 0; y < glyph.height; ++y) {
            std::string line;
            for (int x = left; x <= right; ++x) {
                line += at(glyph, x, y) != 0 ? '#' : '.';
            }
            if (line.find('#') != std::string::npos) {
                text += line + "\n";
            }
        }
        return text;
    };
    EXPECT_EQ(ink(plain), ".#.\n#.#\n.#.\n");
    EXPECT_EQ(ink(bold), ".##.\n####\n.##.\n");
}

} // namespace
