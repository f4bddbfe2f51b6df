// The build's check of a glyph table against SDL_ttf (rasterise/table_check.h): the tables the
// build made pass it against the SDL_ttf the tests link, and a table that draws any character or
// pair otherwise than SDL_ttf is refused with a message that names the font, the SDL_ttf release
// and what differs.

#include "platform/base/cp1252.h"
#include "rasterise/embedded_assets.h"
#include "platform/base/platform_error.h"
#include "platform/paint/rasterised.h"
#include "rasterise/table_check.h"
#include "rasterise/ttf_font.h"
#include "rasterise/ttf_release.h"
#include "rasterise/ttf_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using platform::FontFace;
using platform::FontWeight;
namespace rasterised = platform::rasterised;

// A built table's parts, copied so that a case can change them.
struct TableCopy {
    explicit TableCopy(const rasterised::Font& built)
        : font(built), glyphs(built.glyphs.begin(), built.glyphs.end()),
          kerning(built.kerning.begin(), built.kerning.end()), unshaped(built.unshaped.begin(), built.unshaped.end())
    {
    }
    rasterised::Font view()
    {
        rasterised::Font copy = font;
        copy.glyphs = glyphs;
        copy.kerning = kerning;
        copy.unshaped = unshaped;
        return copy;
    }
    rasterised::Font font;
    std::vector<rasterised::Glyph> glyphs;
    std::vector<rasterised::Kerning> kerning;
    std::vector<std::uint16_t> unshaped;
    std::vector<std::uint8_t> coverage; // a changed glyph's own
};

struct Case {
    const char* name;
    FontFace face;
    int pixelHeight;
    FontWeight weight;
    const char* file;
    // Changes the table; gives a pattern of what the message must say of the differences, or
    // nothing when the table must pass.
    std::function<std::optional<std::string>(TableCopy&)> change;
};

// A pattern that matches the pair as the message writes it, in UTF-8.
std::string pairPattern(std::uint16_t pair)
{
    std::string pattern;
    const std::string cp1252{static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    for (const char c : platform::cp1252ToUtf8(cp1252)) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80;
        pattern += plain ? std::string(1, c) : std::string("\\") + c;
    }
    return pattern;
}

const Case kCases[] = {
    {"classic as built", FontFace::Classic, 12, FontWeight::Plain, "ClassicSans.ttf",
     [](TableCopy&) { return std::nullopt; }},
    {"classic bold as built", FontFace::Classic, 12, FontWeight::Bold, "ClassicSans.ttf",
     [](TableCopy&) { return std::nullopt; }},
    {"large as built", FontFace::Scalable, 21, FontWeight::Plain, "ScalableSans.ttf",
     [](TableCopy&) { return std::nullopt; }},
    // A bold pen one pixel short or long: how a table goes wrong when SDL_ttf's release moves
    // bold glyphs otherwise. Every pair "A" begins moves; "A" alone is as wide as its ink unless
    // its pen goes beyond it.
    {"classic bold, pen after A a pixel further", FontFace::Classic, 12, FontWeight::Bold, "ClassicSans.ttf",
     [](TableCopy& table) -> std::optional<std::string> {
         table.glyphs['A'].advance += 64;
         return R"([01] of \d+ characters( \(the first "A"\))? and [1-9]\d* of \d+ pairs \(the first ".?A)";
     }},
    {"classic bold, pen after A a pixel short", FontFace::Classic, 12, FontWeight::Bold, "ClassicSans.ttf",
     [](TableCopy& table) -> std::optional<std::string> {
         table.glyphs['A'].advance -= 64;
         return R"(0 of \d+ characters and [1-9]\d* of \d+ pairs \(the first "A)";
     }},
    {"classic, one pixel of x changed", FontFace::Classic, 12, FontWeight::Plain, "ClassicSans.ttf",
     [](TableCopy& table) -> std::optional<std::string> {
         rasterised::Glyph& x = table.glyphs['x'];
         table.coverage.assign(x.coverage, x.coverage + x.width * x.height);
         table.coverage[0] ^= 0xFF;
         x.coverage = table.coverage.data();
         return R"(1 of \d+ characters \(the first "x"\) and [1-9]\d* of \d+ pairs)";
     }},
    {"classic, a pair SDL_ttf joins listed as drawable", FontFace::Classic, 12, FontWeight::Plain, "ClassicSans.ttf",
     [](TableCopy& table) -> std::optional<std::string> {
         const std::uint16_t joined = table.unshaped.at(0);
         table.unshaped.erase(table.unshaped.begin());
         return R"(0 of \d+ characters and 1 of \d+ pairs \(the first ")" + pairPattern(joined) + R"("\))";
     }},
    {"large, the pair kerned most without its kerning", FontFace::Scalable, 21, FontWeight::Plain, "ScalableSans.ttf",
     [](TableCopy& table) -> std::optional<std::string> {
         const auto most =
             std::max_element(table.kerning.begin(), table.kerning.end(), [](const auto& a, const auto& b) {
                 return std::abs(a.first + a.second) < std::abs(b.first + b.second);
             });
         const std::uint16_t pair = most->pair;
         table.kerning.erase(most);
         return R"(0 of \d+ characters and 1 of \d+ pairs \(the first ")" + pairPattern(pair) + R"("\))";
     }},
};

TEST(TableCheck, PassesTheBuiltTablesAndNamesFontReleaseAndWhatDiffers)
{
    const rasterise::TtfSession session;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const rasterised::Font* built = rasterised::findFont(c.face, c.pixelHeight, c.weight);
        ASSERT_NE(built, nullptr);
        TableCopy table(*built);
        const std::optional<std::string> expected = c.change(table);
        const rasterise::TtfFont reference(platform::embeddedAsset(c.file), c.face, c.pixelHeight, c.weight);
        if (!expected) {
            EXPECT_NO_THROW(rasterise::checkDrawsLikeSdlTtf(table.view(), reference, "the font"));
            continue;
        }
        try {
            rasterise::checkDrawsLikeSdlTtf(table.view(), reference, "the font");
            ADD_FAILURE() << "passed a table that draws otherwise";
        } catch (const platform::PlatformError& error) {
            const std::string message = error.what();
            const std::regex pattern("the font: the glyph table does not draw as SDL_ttf " +
                                     std::regex_replace(rasterise::ttfRelease(), std::regex(R"(\.)"), R"(\.)") +
                                     " does: " + *expected + ".* come out otherwise; .*");
            EXPECT_TRUE(std::regex_match(message, pattern)) << message;
        }
    }
}

} // namespace
