#pragma once
// Text in the game's fonts: measuring and drawing Windows-1252 captions from the glyphs the build
// rasterised (rasterised.h), pixel for pixel what SDL_ttf draws for the whole caption.

#include "platform/paint/glyphs.h"

#include <string_view>

namespace platform {

namespace rasterised {
struct Font;
}

class Font {
public:
    // `pixelHeight` is the character height; the classic face has only its one size. Throws
    // PlatformError for a font the build did not rasterise.
    Font(FontFace face, int pixelHeight, FontWeight weight = FontWeight::Plain);

    // The height of a line: what measure() gives as the height of any text.
    [[nodiscard]] int lineHeight() const;
    // Width of the text and the font's line height, as a label sizes itself.
    // Both throw PlatformError for a text with a character the font lacks, or a pair of
    // characters it would join into one.
    [[nodiscard]] TextSize measure(std::string_view cp1252) const;
    [[nodiscard]] GlyphMask render(std::string_view cp1252) const;
    // render(cp1252), reusing what it shares with `previousMask`, which render(previous) gave;
    // `keptColumns`, when given, is told how many of its columns from the left are previousMask's.
    [[nodiscard]] GlyphMask renderAfter(std::string_view cp1252, std::string_view previous,
                                        const GlyphMask& previousMask, int* keptColumns = nullptr) const;

private:
    void checkDrawable(std::string_view cp1252) const;

    const rasterised::Font* font_;
};

} // namespace platform
