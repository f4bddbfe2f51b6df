/*
 * Turns Windows-1252 text into sizes and coverage masks from built-in glyph tables. A Font holds
 * only a pointer to one table entry, looked up at construction. Measuring and both ways of
 * rendering run the same check first, so a text that cannot be drawn throws before any layout
 * starts.
 */
#include "platform/paint/font.h"

#include "platform/base/platform_error.h"
#include "platform/paint/rasterised.h"
#include "platform/paint/text_layout.h"

#include <string>

namespace platform {
namespace {

const rasterised::Font& rasterisedFont(FontFace face, int pixelHeight, FontWeight weight)
{
    const rasterised::Font* font = rasterised::findFont(face, pixelHeight, weight);
    // Throwing here means a constructed Font never holds null, so the other methods use font_
    // without testing it.
    if (font == nullptr) {
        throw PlatformError(std::string("no built-in ") + (face == FontFace::Classic ? "classic" : "scalable") +
                            " font " + std::to_string(pixelHeight) + " pixels high" +
                            (weight == FontWeight::Bold ? " in bold" : "") +
                            ": the build rasterises only the fonts the window uses (tools/rasterise/)");
    }
    return *font;
}

} // namespace

Font::Font(FontFace face, int pixelHeight, FontWeight weight) : font_(&rasterisedFont(face, pixelHeight, weight))
{
}

void Font::checkDrawable(std::string_view cp1252) const
{
    if (const auto at = undrawableAt(*font_, cp1252)) {
        // Where char is signed, codes from 0x80 up would be negative; the inner cast keeps the
        // index within 0 to 255.
        const auto code = static_cast<unsigned>(static_cast<unsigned char>(cp1252[*at]));
        throw PlatformError("cannot draw the text \"" + std::string(cp1252) + "\": the built-in font " +
                            (font_->glyphs[code].provided ? "would join the pair of characters at position "
                                                          : "has no character at position ") +
                            std::to_string(*at + 1));
    }
}

int Font::lineHeight() const
{
    return font_->lineHeight;
}

TextSize Font::measure(std::string_view cp1252) const
{
    checkDrawable(cp1252);
    return {layoutWidth(*font_, cp1252), font_->lineHeight};
}

GlyphMask Font::render(std::string_view cp1252) const
{
    checkDrawable(cp1252);
    return layoutText(*font_, cp1252);
}

GlyphMask Font::renderAfter(std::string_view cp1252, std::string_view previous, const GlyphMask& previousMask,
                            int* keptColumns) const
{
    // Only the new text is checked: `previous` must already have been rendered by this same font.
    checkDrawable(cp1252);
    return layoutTextReusing(*font_, cp1252, previous, previousMask, keptColumns);
}

} // namespace platform
