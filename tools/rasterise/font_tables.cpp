#include "rasterise/font_tables.h"

#include "platform/base/cp1252.h"
#include "platform/base/platform_error.h"
#include "rasterise/table_check.h"
#include "rasterise/ttf_font.h"
#include "rasterise/ttf_release.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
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
        return utf8 == "?" && code != '?' ? 0 : byte(0);
    }
    if (utf8.size() == 2) {
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    }
    if (utf8.size() == 3) {
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    }
    return 0;
}

// SDL_ttf's shaping: HarfBuzz over the FreeType face at the font's size, with its load flags.
class Shaper {
public:
    Shaper(std::span<const unsigned char> bytes, platform::FontFace face, int pixelHeight, platform::FontWeight weight)
    {
        if (FT_Init_FreeType(&library_) != 0 ||
            FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face_) != 0) {
            throw PlatformError("FreeType cannot open the font");
        }
        const FT_Error sized = face == platform::FontFace::Classic
                                   ? FT_Select_Size(face_, 0)
                                   : FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(pixelHeight) * 64, 0, 0);
        if (sized != 0) {
            throw PlatformError("FreeType cannot size the font");
        }
        // SDL_ttf's overhang of a bold glyph: a tenth of the size in whole pixels.
        if (weight == platform::FontWeight::Bold && boldWidensPenAdvances()) {
            penWidening_ = face_->size->metrics.y_ppem / 10 * 64;
        }
        font_ = hb_ft_font_create(face_, nullptr);
        hb_ft_font_set_load_flags(font_, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
        buffer_ = hb_buffer_create();
    }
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
        std::uint32_t glyph = 0;
        std::int32_t advance = 0; // 1/64 pixel, as SDL_ttf moves its pen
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
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* glyphs = hb_buffer_get_glyph_positions(buffer_, &count);
        std::vector<Position> result;
        for (unsigned i = 0; i < count; ++i) {
            if (glyphs[i].y_offset != 0) {
                return {};
            }
            result.push_back({infos[i].codepoint, glyphs[i].x_advance + penWidening_, glyphs[i].x_offset});
        }
        return result;
    }
    // The font's own glyph for the character (0 when it has none).
    [[nodiscard]] std::uint32_t glyphOf(std::uint32_t codePoint) const { return FT_Get_Char_Index(face_, codePoint); }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    std::int32_t penWidening_ = 0; // what SDL_ttf adds to every advance, 1/64 pixel
};

} // namespace

FontTable::FontTable(std::span<const unsigned char> bytes, platform::FontFace face, int pixelHeight,
                     platform::FontWeight weight)
    : face_(face), pixelHeight_(pixelHeight), weight_(weight), glyphs_(256), coverage_(256)
{
    const TtfFont reference(bytes, face, pixelHeight, weight);
    Shaper shaper(bytes, face, pixelHeight, weight);
    lineHeight_ = reference.lineHeight();

    std::vector<int> codes;
    std::array<std::uint32_t, 256> glyphIds{};
    for (int code = 0x20; code <= 0xFF; ++code) {
        const std::uint32_t codePoint = codePointOf(code);
        if (codePoint == 0 || !reference.provides(codePoint)) {
            continue;
        }
        // A character HarfBuzz draws alone as another glyph (a default-ignorable one, hidden
        // behind the space) is not the glyph the table would hold.
        const auto alonePosition = shaper.positions(std::string(1, static_cast<char>(code)));
        if (alonePosition.size() != 1 || alonePosition[0].offset != 0 ||
            alonePosition[0].glyph != shaper.glyphOf(codePoint)) {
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
        glyph.origin = static_cast<std::int16_t>(std::max(0, -box.minX));
        coverage_[static_cast<std::size_t>(code)] = alone.coverage;
        glyph.coverage = coverage_[static_cast<std::size_t>(code)].data();
        codes.push_back(code);
        glyphIds[static_cast<std::size_t>(code)] = alonePosition[0].glyph;
    }

    // Kerning: what a pair adds to its glyphs' advances. A second glyph drawn off its pen
    // position is the same as the first one's advance changed by that much, and its own by as
    // much the other way.
    for (const int first : codes) {
        for (const int second : codes) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            const auto shaped = shaper.positions(pair);
            const auto key = static_cast<std::uint16_t>(first << 8 | second);
            if (shaped.size() != 2 || shaped[0].offset != 0 ||
                shaped[0].glyph != glyphIds[static_cast<std::size_t>(first)] ||
                shaped[1].glyph != glyphIds[static_cast<std::size_t>(second)]) {
                unshaped_.push_back(key); // joined, or drawn with other glyphs
                continue;
            }
            const std::int32_t onFirst =
                shaped[0].advance + shaped[1].offset - glyphs_[static_cast<std::size_t>(first)].advance;
            const std::int32_t onSecond =
                shaped[1].advance - shaped[1].offset - glyphs_[static_cast<std::size_t>(second)].advance;
            if (onFirst != 0 || onSecond != 0) {
                kerning_.push_back({key, onFirst, onSecond});
            }
        }
    }

    std::sort(unshaped_.begin(), unshaped_.end());

    // Everything else laid out from the table must be SDL_ttf's drawing of it.
    checkDrawsLikeSdlTtf(view(), reference,
                         std::string(face == platform::FontFace::Classic ? "classic " : "scalable ") +
                             std::to_string(pixelHeight) + (weight == platform::FontWeight::Bold ? " bold" : " plain"));
}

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
