// The game's text against SDL_ttf: every caption the window can show, and texts of any of the
// fonts' characters, measure and draw exactly as SDL_ttf measures and draws them whole from the
// same font files.

#include "platform/base/platform_error.h"
#include "platform/paint/font.h"
#include "platform/paint/framebuffer.h"
#include "platform/paint/glyphs.h"
#include "race/race.h"
#include "rasterise/embedded_assets.h"
#include "rasterise/ttf_font.h"
#include "rasterise/ttf_session.h"
#include "window/scene_objects.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::FontFace;
using platform::FontWeight;
using window::TextFont;

// One row holds what is needed to open the same font twice: as the game's built-in platform::Font
// by face, height and weight, and as SDL_ttf's reading of the embedded font file. Both must get
// the same values, or the comparison means nothing.
struct FontSpec {
    TextFont which;
    const char* what;
    FontFace face;
    int pixelHeight;
    FontWeight weight;
    const char* file;
};

// The window's fonts (TForm1 holds one of each).
constexpr FontSpec kFonts[] = {
    {TextFont::Classic, "classic", FontFace::Classic, 12, FontWeight::Plain, "ClassicSans.ttf"},
    {TextFont::ClassicBold, "classic bold", FontFace::Classic, 12, FontWeight::Bold, "ClassicSans.ttf"},
    {TextFont::Large, "large", FontFace::Scalable, 21, FontWeight::Plain, "ScalableSans.ttf"},
};

// The result refers to the row in kFonts itself, not to a copy, so callers may compare addresses
// to tell whether two captions share a font.
const FontSpec& specOf(TextFont which)
{
    for (const FontSpec& spec : kFonts) {
        if (spec.which == which) {
            return spec;
        }
    }
    // A font without a row falls back to the classic one. everyCaption leaves out TextFont::None,
    // so rows without text do not end up here.
    return kFonts[0];
}

struct Caption {
    TextFont font;
    std::string text;
};

// Gives 1645 numbers, none negative: 131 small ones, 14 chosen ones and 1500 random ones. The
// caller's generator is advanced by the random part.
std::vector<std::int32_t> numbersToShow(std::mt19937& random)
{
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = 0; n <= 130; ++n) {
        numbers.push_back(n);
    }
    // Values where the number of digits changes, runs of one digit or of all digits, and the
    // largest the type can hold, which gives ten digits.
    for (std::int32_t n :
         {999, 1000, 1024, 4096, 65535, 99999, 100000, 1111111, 123456789, 987654321, 1000000000, 2000000000,
          std::numeric_limits<std::int32_t>::max() - 1, std::numeric_limits<std::int32_t>::max()}) {
        numbers.push_back(n);
    }
    // Drawn evenly over the whole range, about 95 in 100 of these have nine or ten digits, so
    // short numbers are covered by the loop from 0 to 130 instead.
    std::uniform_int_distribution<std::int32_t> any(0, std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 1500; ++i) {
        numbers.push_back(any(random));
    }
    return numbers;
}

// Every caption the window can show, in the font it shows it in.
std::vector<Caption> everyCaption()
{
    // The fixed seed makes a failing number come up again on the next run with the same standard
    // library.
    std::mt19937 random(11);
    const std::vector<std::int32_t> numbers = numbersToShow(random);
    std::vector<Caption> captions;
    for (const window::ObjectRow& row : window::kObjects) {
        if (row.font == TextFont::None) {
            continue;
        }
        // The caption a row starts with is tested as well as those its role produces later, since
        // the two need not be alike.
        if (!row.caption.empty()) {
            captions.push_back({row.font, std::string(row.caption)});
        }
        switch (row.role) {
        case window::Role::Score:
            for (const std::int32_t n : numbers) {
                captions.push_back({row.font, race::scoreCaption(n)});
            }
            break;
        case window::Role::Laps:
            for (const std::int32_t n : numbers) {
                captions.push_back({row.font, race::lapsCaption(n)});
            }
            break;
        case window::Role::Gear:
            for (const race::Gear& gear : race::kGears) {
                captions.push_back({row.font, race::gearCaption(gear)});
            }
            break;
        case window::Role::Progress:
            // Both ends count: 0% and 100% are the shortest and the longest captions here.
            for (int percent = 0; percent <= 100; ++percent) {
                captions.push_back({row.font, std::to_string(percent) + "%"});
            }
            break;
        default:
            break;
        }
    }
    return captions;
}

// One SDL_ttf session serves all tests of this fixture. It is opened before the first and closed
// after the last, so the reference fonts, which are locals of the tests, are gone before it ends.
// Tests that use no TtfFont are plain TESTs and do without it.
class TextLikeSdlTtf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<rasterise::TtfSession>(); }
    static void TearDownTestSuite() { session_.reset(); }

    static rasterise::TtfFont reference(const FontSpec& spec)
    {
        return {platform::embeddedAsset(spec.file), spec.face, spec.pixelHeight, spec.weight};
    }

    // Checks measure and render separately, since a layout that relies on the measured size needs
    // it to agree as well as the pixels. A fatal failure only leaves this helper, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE to stop at the first bad text.
    static void expectSame(const platform::Font& font, const rasterise::TtfFont& ttf, const std::string& text)
    {
        const platform::TextSize size = font.measure(text);
        const platform::TextSize expectedSize = ttf.measure(text);
        EXPECT_EQ(size.width, expectedSize.width) << '"' << text << '"';
        EXPECT_EQ(size.height, expectedSize.height) << '"' << text << '"';
        const platform::GlyphMask mask = font.render(text);
        const platform::GlyphMask expected = ttf.render(text);
        // The size has to match before the coverage is compared: coverage is one flat run of
        // bytes, and with another width the same index would be another pixel.
        ASSERT_EQ(mask.width, expected.width) << '"' << text << '"';
        ASSERT_EQ(mask.height, expected.height) << '"' << text << '"';
        EXPECT_EQ(mask.coverage, expected.coverage) << '"' << text << '"';
    }

private:
    static std::unique_ptr<rasterise::TtfSession> session_;
};

std::unique_ptr<rasterise::TtfSession> TextLikeSdlTtf::session_;

TEST_F(TextLikeSdlTtf, EveryCaptionTheWindowCanShow)
{
    const std::vector<Caption> captions = everyCaption();
    for (const FontSpec& spec : kFonts) {
        SCOPED_TRACE(spec.what);
        const platform::Font font(spec.face, spec.pixelHeight, spec.weight);
        const rasterise::TtfFont ttf = reference(spec);
        for (const Caption& caption : captions) {
            // Captions of all fonts are in one list; comparing row addresses picks those of this
            // font, so each font is opened once and not once per caption.
            if (&specOf(caption.font) == &spec) {
                ASSERT_NO_FATAL_FAILURE(expectSame(font, ttf, caption.text));
            }
        }
    }
}

// Pairs the fonts kern (the large face moves them by fractions of a pixel that add up) draw,
// and draw as SDL_ttf draws them.
TEST_F(TextLikeSdlTtf, KernedPairs)
{
    struct Kerned {
        TextFont font;
        const char* text;
    };
    const Kerned kerned[] = {
        {TextFont::Large, "AVA"},          {TextFont::Large, "To Ty Yo"}, {TextFont::Large, "LT LV LY"},
        {TextFont::Large, "1111 11/10"},   {TextFont::Large, "P. F, T:"}, {TextFont::Large, " A T Y"},
        {TextFont::Large, "Voltas 11/10"}, {TextFont::Classic, "AVA To"}, {TextFont::ClassicBold, "AVA To 11"},
    };
    for (const Kerned& k : kerned) {
        const FontSpec& spec = specOf(k.font);
        SCOPED_TRACE(spec.what);
        const platform::Font font(spec.face, spec.pixelHeight, spec.weight);
        ASSERT_NO_FATAL_FAILURE(expectSame(font, reference(spec), k.text));
    }
}

TEST_F(TextLikeSdlTtf, AnyTextOfTheFontsCharacters)
{
    // Codes 0x20 to 0xFF are single Windows-1252 bytes, accented letters included, in texts of 1
    // to 14 characters.
    std::mt19937 random(1252);
    std::uniform_int_distribution<int> code(0x20, 0xFF);
    std::uniform_int_distribution<int> length(1, 14);
    for (const FontSpec& spec : kFonts) {
        SCOPED_TRACE(spec.what);
        const platform::Font font(spec.face, spec.pixelHeight, spec.weight);
        const rasterise::TtfFont ttf = reference(spec);
        int drawn = 0;
        for (int i = 0; i < 3000; ++i) {
            std::string text;
            for (int n = length(random); n > 0; --n) {
                text.push_back(static_cast<char>(code(random)));
            }
            // A trial drawing sorts out the texts the font refuses; only a PlatformError counts as
            // a refusal, and any other exception still fails the test.
            try {
                (void)font.render(text);
            } catch (const platform::PlatformError&) {
                continue; // a character the font lacks, or a pair it joins: refused, not drawn wrong
            }
            ++drawn;
            ASSERT_NO_FATAL_FAILURE(expectSame(font, ttf, text));
        }
        // Without this floor, a font that refused every text would pass, because the loop would
        // skip them all.
        EXPECT_GT(drawn, 2000) << "most texts of printable characters must be drawable";
    }
}

// A text laid out after another reuses the columns the two share; it must come out as the text
// laid out alone, whatever the two share.
TEST(TextAfterAnother, IsTheTextLaidOutAlone)
{
    // Chosen by what happens where the texts part: one grows or shrinks, one is empty, both are
    // equal, the very first character differs, or the last shared character gets another
    // neighbour, which may kern it differently ("AV" then "AW").
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"Pontos: 9", "Pontos: 10"},
        {"Pontos: 10", "Pontos: 9"},
        {"Voltas 9/10", "Voltas 10/10"},
        {"AV", "AW"},
        {"To", "Ta"},
        {"Av", "A"},
        {"A", "Av"},
        {"same", "same"},
        {"abc", "xbc"},
        {"", "Pontos: 0"},
        {"Pontos: 0", "P"},
        {"1\xB0 Marcha", "2\xB0 Marcha"},
    };
    // Captions as they follow each other in play: each score with the next, and each percentage
    // with the next, where the remainder by 101 takes 100% back to 0%.
    for (int n = 0; n < 1200; ++n) {
        pairs.emplace_back(race::scoreCaption(n), race::scoreCaption(n + 1));
        pairs.emplace_back(std::to_string(n % 101) + "%", std::to_string((n + 1) % 101) + "%");
    }
    std::mt19937 random(2512);
    std::uniform_int_distribution<int> code(0x20, 0x7E);
    std::uniform_int_distribution<int> length(0, 8);
    // Each random pair has a common beginning of 0 to 8 characters and two separate endings of 0
    // to 8, so the shared part may be empty, or be the whole of either text.
    for (int i = 0; i < 2000; ++i) {
        std::string shared;
        for (int n = length(random); n > 0; --n) {
            shared.push_back(static_cast<char>(code(random)));
        }
        std::string first = shared;
        std::string second = shared;
        for (int n = length(random); n > 0; --n) {
            first.push_back(static_cast<char>(code(random)));
        }
        for (int n = length(random); n > 0; --n) {
            second.push_back(static_cast<char>(code(random)));
        }
        pairs.emplace_back(first, second);
    }
    for (const FontSpec& spec : kFonts) {
        SCOPED_TRACE(spec.what);
        const platform::Font font(spec.face, spec.pixelHeight, spec.weight);
        int compared = 0;
        for (const auto& [previous, text] : pairs) {
            platform::GlyphMask previousMask;
            platform::GlyphMask alone;
            // Both texts are first drawn alone: the first mask is what renderAfter may reuse, the
            // second is the result it must equal.
            try {
                previousMask = font.render(previous);
                alone = font.render(text);
            } catch (const platform::PlatformError&) {
                continue; // refused either way: nothing drawn wrong
            }
            ++compared;
            // Starts at a value that is not a valid count, so the check for 0 or more below fails
            // if renderAfter does not set it.
            int kept = -1;
            const platform::GlyphMask after = font.renderAfter(text, previous, previousMask, &kept);
            ASSERT_EQ(after.width, alone.width) << '"' << previous << "\" then \"" << text << '"';
            ASSERT_EQ(after.height, alone.height) << '"' << previous << "\" then \"" << text << '"';
            EXPECT_EQ(after.coverage, alone.coverage) << '"' << previous << "\" then \"" << text << '"';
            // The columns it says it kept are the previous mask's (a label shades only the rest).
            ASSERT_GE(kept, 0);
            ASSERT_LE(kept, std::min(after.width, previousMask.width));
            // Comparing column by column matters even though the whole mask was right: a caller
            // that keeps the old pixels of these columns would otherwise show stale ones.
            for (int y = 0; y < std::min(after.height, previousMask.height); ++y) {
                for (int x = 0; x < kept; ++x) {
                    ASSERT_EQ(after.at(x, y), previousMask.at(x, y))
                        << '"' << previous << "\" then \"" << text << "\" at " << x << ", " << y;
                }
            }
        }
        // The list has 12 + 2400 + 2000 = 4412 pairs, so at most 411 may be refused before the
        // test fails for comparing too little.
        EXPECT_GT(compared, 4000) << "most pairs must be drawable";
    }
}

// An empty text still takes up a line's height although it has no width, so its mask holds no
// coverage bytes at all.
TEST_F(TextLikeSdlTtf, EmptyTextHasTheLineHeightAndNoPixels)
{
    for (const FontSpec& spec : kFonts) {
        SCOPED_TRACE(spec.what);
        const platform::Font font(spec.face, spec.pixelHeight, spec.weight);
        const rasterise::TtfFont ttf = reference(spec);
        EXPECT_EQ(font.measure("").width, 0);
        EXPECT_EQ(font.measure("").height, ttf.lineHeight());
        EXPECT_EQ(font.render("").width, 0);
        EXPECT_TRUE(font.render("").coverage.empty());
    }
}

TEST(BuiltInFonts, RefuseWhatTheyCannotDrawWithAClearMessage)
{
    // The constructor is called without a weight here and takes its default.
    const platform::Font classic(FontFace::Classic, 12);
    // Positions in the messages count from 1. In "ATM" the joined pair starts at the T, position
    // 2; in the other two texts the second character is the one refused.
    struct Refusal {
        std::string text;
        const char* message;
    };
    // SDL_ttf joins "TM" into one glyph in the classic face; a soft hyphen alone has no width.
    const Refusal refusals[] = {
        {"ATM", "would join the pair of characters at position 2"},
        {"a\xAD", "has no character at position 2"},
        {"x\x01", "has no character at position 2"},
    };
    for (const Refusal& refusal : refusals) {
        try {
            (void)classic.render(refusal.text);
            ADD_FAILURE() << "drew \"" << refusal.text << '"';
        } catch (const platform::PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(refusal.message), std::string::npos) << error.what();
        }
        // Measuring must refuse the same texts as drawing, or a caller could get a size for a text
        // that then cannot be drawn.
        EXPECT_THROW((void)classic.measure(refusal.text), platform::PlatformError);
    }
    // A size without a built table has to fail when the font is opened, not at the first drawing,
    // and the message must name the face and height asked for.
    try {
        const platform::Font notBuilt(FontFace::Scalable, 30);
        ADD_FAILURE() << "opened a font the build did not rasterise";
    } catch (const platform::PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("scalable font 30 pixels high"), std::string::npos) << error.what();
    }
}

// The gauge's caption inverts what lies beneath wherever the text covers at least half a pixel:
// coverage 128 of 255 and more, not 127.
TEST(InvertedText, InvertsWhereTheTextCoversAtLeastHalfAPixel)
{
    // One row of four pixels: no coverage, the values on either side of the limit (127 / 255 is
    // just under a half, 128 / 255 just over) and full coverage.
    const platform::GlyphMask mask{4, 1, {0, 127, 128, 255}};
    platform::Framebuffer target(4, 1);
    const platform::Canvas canvas(target, target.rect());
    canvas.fillRect(target.rect(), 0x123456);
    canvas.invertMask(mask, 0, 0);
    EXPECT_EQ(target.rgbAt(0, 0), 0x123456u);
    EXPECT_EQ(target.rgbAt(1, 0), 0x123456u);
    // Inverting takes each channel from 255: 0x12, 0x34, 0x56 become 0xED, 0xCB, 0xA9. Coverage
    // 128 gives the same result as 255, so the mask is a yes or no per pixel, without blending.
    EXPECT_EQ(target.rgbAt(2, 0), 0xEDCBA9u);
    EXPECT_EQ(target.rgbAt(3, 0), 0xEDCBA9u);
}

} // namespace
