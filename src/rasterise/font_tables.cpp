/*
 * Builds a table of glyph images, metrics and pair adjustments for one font, then tests it against
 * the renderer it was taken from. Images and boxes come from TtfFont, while advances come from a
 * separate HarfBuzz shaper over the same bytes. The constructor works in a fixed order: single
 * characters, pairs of the accepted ones, then a second pass that draws both kinds from the table
 * and drops or lists what differs. That pass already reads the table through view(), as a caller
 * would.
 */
#include "rasterise/font_tables.h"

#include "platform/cp1252.h"
#include "platform/platform_error.h"
#include "platform/text_layout.h"
#include "rasterise/ttf_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <memory>
#include <string>

namespace rasterise {
namespace {

using platform::PlatformError;
using platform::rasterised::Glyph;

// The Unicode character of a Windows-1252 code, or 0 where the code page has none.
std::uint32_t codePointOf(int code)
{
    const std::string utf8 = platform::cp1252ToUtf8(std::string(1, static_cast<char>(code)));
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() == 1) {
        // A "?" that comes from a code other than '?' is the converter's substitute for a missing
        // character.
        return utf8 == "?" && code != '?' ? 0 : byte(0);
    }
    if (utf8.size() == 2) {
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    }
    // Code 0x80 becomes E2 82 AC, which gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    if (utf8.size() == 3) {
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    }
    return 0;
}

// SDL_ttf's shaping: HarfBuzz over the FreeType face at the font's size, with its load flags.
class Shaper {
public:
    // `bytes` must outlive the shaper: FreeType reads a memory face from the caller's buffer and
    // makes no copy.
    Shaper(std::span<const unsigned char> bytes, platform::FontFace face, int pixelHeight)
    {
        if (FT_Init_FreeType(&library_) != 0 ||
            FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face_) != 0) {
            throw PlatformError("FreeType cannot open the font");
        }
        // Classic takes the face's first embedded bitmap size. Otherwise the height is in 1/64
        // points at the default 72 dpi, where a point is a pixel: 16 becomes 1024. The size has to
        // be set before the HarfBuzz font is made, which takes its scale from the face.
        const FT_Error sized = face == platform::FontFace::Classic ? FT_Select_Size(face_, 0)
                                                                   : FT_Set_Char_Size(face_, 0, pixelHeight * 64, 0, 0);
        if (sized != 0) {
            throw PlatformError("FreeType cannot size the font");
        }
        font_ = hb_ft_font_create(face_, nullptr);
        // Without this HarfBuzz loads glyphs unhinted, and the advances could differ from those of
        // hinted drawing.
        hb_ft_font_set_load_flags(font_, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
        buffer_ = hb_buffer_create();
    }
    // The order matters: font_ only borrows face_, and face_ belongs to library_.
    ~Shaper()
    {
        hb_buffer_destroy(buffer_);
        hb_font_destroy(font_);
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    struct Position {
        std::int32_t advance = 0; // 1/64 pixel
        std::int32_t offset = 0;  // where it is drawn, from its pen position
    };
    // Each glyph's advance and offset; nothing for a glyph moved up or down.
    std::vector<Position> positions(std::string_view cp1252)
    {
        hb_buffer_reset(buffer_);
        const std::string utf8 = platform::cp1252ToUtf8(cp1252);
        hb_buffer_add_utf8(buffer_, utf8.c_str(), -1, 0, -1);
        hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(font_, buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_position_t* glyphs = hb_buffer_get_glyph_positions(buffer_, &count);
        std::vector<Position> result;
        for (unsigned i = 0; i < count; ++i) {
            // Position cannot hold a vertical shift. The empty result fails the size checks in the
            // FontTable constructor, so such a text counts as one the table cannot express.
            if (glyphs[i].y_offset != 0) {
                return {};
            }
            result.push_back({glyphs[i].x_advance, glyphs[i].x_offset});
        }
        return result;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
};

bool sameMask(const platform::GlyphMask& a, const platform::GlyphMask& b)
{
    return a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}

// Widths are compared as well, since a wrong advance after the last glyph need not change the
// mask.
bool drawsAlike(const platform::rasterised::Font& table, const TtfFont& reference, const std::string& text)
{
    try {
        return sameMask(platform::layoutText(table, text), reference.render(text)) &&
               platform::layoutWidth(table, text) == reference.measure(text).width;
    } catch (const PlatformError&) {
        return false; // SDL_ttf cannot draw it
    }
}

} // namespace

FontTable::FontTable(std::span<const unsigned char> bytes, platform::FontFace face, int pixelHeight,
                     platform::FontWeight weight)
    : face_(face), pixelHeight_(pixelHeight), weight_(weight), glyphs_(256), coverage_(256)
{
    const TtfFont reference(bytes, face, pixelHeight, weight);
    Shaper shaper(bytes, face, pixelHeight);
    lineHeight_ = reference.lineHeight();

    std::vector<int> codes;
    for (int code = 0x20; code <= 0xFF; ++code) {
        const std::uint32_t codePoint = codePointOf(code);
        if (codePoint == 0 || !reference.provides(codePoint)) {
            continue;
        }
        const auto alonePosition = shaper.positions(std::string(1, static_cast<char>(code)));
        // The code must give one glyph, drawn at its pen position: the pair sums below subtract
        // only its advance and would miss an offset.
        if (alonePosition.size() != 1 || alonePosition[0].offset != 0) {
            continue;
        }
        platform::GlyphMask alone;
        try {
            alone = reference.render(std::string(1, static_cast<char>(code)));
        } catch (const PlatformError&) {
            continue; // SDL_ttf cannot draw it alone (no width)
        }
        const GlyphBox box = reference.box(codePoint);
        Glyph& glyph = glyphs_[static_cast<std::size_t>(code)];
        glyph.provided = true;
        glyph.advance = alonePosition[0].advance;
        glyph.left = static_cast<std::int16_t>(box.minX);
        glyph.right = static_cast<std::int16_t>(box.maxX);
        glyph.width = static_cast<std::int16_t>(alone.width);
        glyph.height = static_cast<std::int16_t>(alone.height);
        // Only a box that reaches left of the pen needs an origin: minX -2 gives 2, minX 1 gives
        // 0.
        glyph.origin = static_cast<std::int16_t>(std::max(0, -box.minX));
        coverage_[static_cast<std::size_t>(code)] = alone.coverage;
        // The glyph points into coverage_ and does not own its pixels, so that entry must stay
        // unchanged while the glyph is in use.
        glyph.coverage = coverage_[static_cast<std::size_t>(code)].data();
        codes.push_back(code);
    }

    // Kerning: what a pair adds to its glyphs' advances. A second glyph drawn off its pen
    // position is the same as the first one's advance changed by that much, and its own by as
    // much the other way.
    for (const int first : codes) {
        for (const int second : codes) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            const auto shaped = shaper.positions(pair);
            // 'A' and 'V' give 0x4156. Both loops run through ascending codes, so unshaped_ fills
            // in ascending order, as the binary search in the second pass requires.
            const auto key = static_cast<std::uint16_t>(first << 8 | second);
            if (shaped.size() != 2 || shaped[0].offset != 0) {
                unshaped_.push_back(key);
                continue;
            }
            // With lone advances of 640 each, a pair shaped as 600 and 640 with the second glyph
            // at offset -8 gives onFirst = 600 - 8 - 640 = -48 and onSecond = 640 + 8 - 640 = 8.
            // The sum, -40, is the change in the pair's total advance.
            const std::int32_t onFirst =
                shaped[0].advance + shaped[1].offset - glyphs_[static_cast<std::size_t>(first)].advance;
            const std::int32_t onSecond =
                shaped[1].advance - shaped[1].offset - glyphs_[static_cast<std::size_t>(second)].advance;
            if (onFirst != 0 || onSecond != 0) {
                kerning_.push_back({key, onFirst, onSecond});
            }
        }
    }

    // Every character and pair laid out from the table must be SDL_ttf's drawing of it.
    // A character that does not come out alone as SDL_ttf draws it is left out.
    const platform::rasterised::Font table = view();
    std::vector<std::uint16_t> differing;
    for (const int code : codes) {
        const std::string alone(1, static_cast<char>(code));
        if (!drawsAlike(table, reference, alone)) {
            // The reset drops the pointer to the coverage cleared next, and its unset `provided`
            // makes the erase below remove the code, so no pair with it is tested.
            glyphs_[static_cast<std::size_t>(code)] = Glyph{};
            coverage_[static_cast<std::size_t>(code)].clear();
        }
    }
    std::erase_if(codes, [&](int code) { return !glyphs_[static_cast<std::size_t>(code)].provided; });
    for (const int first : codes) {
        for (const int second : codes) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            const auto key = static_cast<std::uint16_t>(first << 8 | second);
            if (std::binary_search(unshaped_.begin(), unshaped_.end(), key)) {
                continue;
            }
            if (!drawsAlike(table, reference, pair)) {
                // Collected apart, because appending to unshaped_ inside the loop would break the
                // order its binary search relies on.
                differing.push_back(key);
            }
        }
    }
    unshaped_.insert(unshaped_.end(), differing.begin(), differing.end());
    std::sort(unshaped_.begin(), unshaped_.end());
}

// The glyphs' coverage pointers lead into this object's coverage_, so the returned font must not
// be used after the FontTable is gone.
platform::rasterised::Font FontTable::view() const
{
    platform::rasterised::Font font;
    font.face = face_;
    font.pixelHeight = pixelHeight_;
    font.weight = weight_;
    font.lineHeight = lineHeight_;
    font.glyphs = glyphs_;
    font.kerning = kerning_;
    font.unshaped = unshaped_;
    return font;
}

} // namespace rasterise
