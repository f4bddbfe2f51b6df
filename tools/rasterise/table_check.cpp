/*
 * Compares text laid out from a glyph table with SDL_ttf's drawing of the same text. The codes the
 * table provides are collected first, then tried singly and in ordered pairs, each group adding to
 * its own tally. Nothing is thrown until both groups are finished, so the error carries full
 * totals.
 */
#include "rasterise/table_check.h"

#include "platform/base/cp1252.h"
#include "platform/base/platform_error.h"
#include "platform/paint/text_layout.h"
#include "rasterise/ttf_release.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace rasterise {
namespace {

using platform::PlatformError;

// The width is compared apart from the mask, so a wrong measure fails even when the pixels agree.
// A PlatformError from either side counts as a difference and does not end the check.
bool drawsAlike(const platform::rasterised::Font& table, const TtfFont& reference, const std::string& text)
{
    try {
        const platform::GlyphMask drawn = platform::layoutText(table, text);
        const platform::GlyphMask expected = reference.render(text);
        return drawn.width == expected.width && drawn.height == expected.height &&
               drawn.coverage == expected.coverage &&
               platform::layoutWidth(table, text) == reference.measure(text).width;
    } catch (const PlatformError&) {
        return false; // SDL_ttf cannot draw it
    }
}

struct Differences {
    int compared = 0;
    int count = 0;
    std::string first;
    void compare(const platform::rasterised::Font& table, const TtfFont& reference, const std::string& text)
    {
        ++compared;
        // The count rises only for a text that differs, and its old value is 0 just once, so first
        // keeps the earliest one.
        if (!drawsAlike(table, reference, text) && count++ == 0) {
            first = text;
        }
    }
};

// Gives, for example, 3 of 8100 pairs (the first "AV"). The example is left out when nothing
// differs, as first is then empty.
std::string described(const char* what, const Differences& differences)
{
    return std::to_string(differences.count) + " of " + std::to_string(differences.compared) + " " + what +
           (differences.count > 0 ? " (the first \"" + platform::cp1252ToUtf8(differences.first) + "\")" : "");
}

} // namespace

void checkDrawsLikeSdlTtf(const platform::rasterised::Font& table, const TtfFont& reference, std::string_view fontName)
{
    std::vector<int> codes;
    for (int code = 0; code < static_cast<int>(table.glyphs.size()); ++code) {
        if (table.glyphs[static_cast<std::size_t>(code)].provided) {
            codes.push_back(code);
        }
    }
    Differences characters;
    Differences pairs;
    for (const int code : codes) {
        characters.compare(table, reference, std::string(1, static_cast<char>(code)));
    }
    // Order matters and a character also pairs with itself, so 90 codes make 8100 pairs, less
    // those skipped.
    for (const int first : codes) {
        for (const int second : codes) {
            // The first character is the high byte: A (65) and V (86) give 0x4156. The binary
            // search needs unshaped in ascending order of this key; otherwise listed pairs could
            // be missed and compared.
            const auto key = static_cast<std::uint16_t>(first << 8 | second);
            if (std::binary_search(table.unshaped.begin(), table.unshaped.end(), key)) {
                continue; // joined: the game refuses it
            }
            pairs.compare(table, reference, std::string{static_cast<char>(first), static_cast<char>(second)});
        }
    }
    if (characters.count > 0 || pairs.count > 0) {
        throw PlatformError(std::string(fontName) + ": the glyph table does not draw as SDL_ttf " + ttfRelease() +
                            " does: " + described("characters", characters) + " and " + described("pairs", pairs) +
                            " come out otherwise; tools/rasterise/ does not follow how this SDL_ttf release lays "
                            "out text in this font");
    }
}

} // namespace rasterise
