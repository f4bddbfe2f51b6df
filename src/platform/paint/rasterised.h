#pragma once
// The pictures and fonts as the build rasterised them (with SDL_image and SDL_ttf, see
// tools/rasterise/): decoded pixels, and every glyph's coverage with the metrics that place it. The
// game links neither library and reads no file for them.

#include "platform/paint/glyphs.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform::rasterised {

struct Picture {
    std::string_view name; // the source file's name: "BomAzul.xpm", "Trofel.svg"
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr; // width * height straight 0xAARRGGBB, row by row
};

// One character as the font draws it alone. Positions are in 1/64 pixel, as the font engine keeps them.
struct Glyph {
    bool provided = false;
    std::int32_t advance = 0; // pen advance, 1/64 pixel
    std::int16_t left = 0;    // first column of its ink, from the pen (may be negative)
    std::int16_t right = 0;   // one past its last column of ink, from the pen
    std::int16_t width = 0;   // its coverage, drawn alone: width x height, the pen at column `origin`
    std::int16_t height = 0;
    std::int16_t origin = 0;
    const std::uint8_t* coverage = nullptr;
};

// What a pair of characters adds to the advances of its two glyphs, 1/64 pixel.
struct Kerning {
    std::uint16_t pair = 0; // first character << 8 | second, Windows-1252
    std::int32_t first = 0;
    std::int32_t second = 0;
};

struct Font {
    FontFace face = FontFace::Classic;
    int pixelHeight = 0;
    FontWeight weight = FontWeight::Plain;
    int lineHeight = 0;
    std::span<const Glyph> glyphs;           // 256, by Windows-1252 code
    std::span<const Kerning> kerning;        // sorted by pair
    std::span<const std::uint16_t> unshaped; // sorted pairs the font joins or reshapes: not drawable
};

// The tables the build generated.
std::span<const Picture> pictures();
std::span<const Font> fonts();

// Null when the build did not rasterise it.
const Picture* findPicture(std::string_view name);
const Font* findFont(FontFace face, int pixelHeight, FontWeight weight);

} // namespace platform::rasterised
