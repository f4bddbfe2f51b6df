// What the window shows, read from the compositor's buffer.

#include "platform/controls/compositor.h"
#include "platform/paint/palette.h"
#include "window/headless_game.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

// Drives a headless game and checks the picture it keeps, in two ways. The scene tests probe fixed
// coordinates for exact colours, or search a rectangle for one colour where text should be. The
// comparison tests draw the same form again into a separate buffer and demand equal pixels, so
// they need no expected coordinates. Keys, clicks, waits and property setters change the form, and
// the game's frame and a composed copy are then read from that same state. A full copy is a
// snapshot: it has to be composed after the last change to the form and before the next one.
constexpr std::uint32_t kGrey = platform::colors::clGray;
constexpr std::uint32_t kWhite = platform::colors::clWhite;
constexpr std::uint32_t kBlack = platform::colors::clBlack;
constexpr std::uint32_t kYellow = platform::colors::clYellow;
// Colours are written with red in the high byte and blue in the low one, as the blue help text
// sought as 0x0000FF shows, so these three are shades of green.
constexpr std::uint32_t kVerge = 0x006000;
constexpr std::uint32_t kVergeLight = 0x00A000;
constexpr std::uint32_t kVergeDark = 0x004000;

struct Pixel {
    const char* what;
    int x;
    int y;
    std::uint32_t rgb;
};

void expectPixels(const platform::Framebuffer& frame, std::initializer_list<Pixel> pixels)
{
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so a shifted object reports
    // its wrong probes together in one run.
    for (const Pixel& p : pixels) {
        EXPECT_EQ(frame.rgbAt(p.x, p.y), p.rgb) << p.what << " at (" << p.x << ", " << p.y << ")";
    }
}

// Does any pixel of the rectangle have this colour?
bool anyPixel(const platform::Framebuffer& frame, platform::TRect rect, std::uint32_t rgb)
{
    // Right and bottom are exclusive: {80, 436, 50, 11} covers columns 80 to 129 and rows 436 to
    // 446. An empty rectangle gives false, so a label with no shown area fails an EXPECT_TRUE but
    // would satisfy an EXPECT_FALSE.
    for (int y = rect.Top; y < rect.Bottom(); ++y) {
        for (int x = rect.Left; x < rect.Right(); ++x) {
            if (frame.rgbAt(x, y) == rgb) {
                return true;
            }
        }
    }
    return false;
}

TEST(StartScene, RoadVergesStripeAndStartLine)
{
    const window::HeadlessGame game;
    const platform::Framebuffer& frame = game.frame();
    // Probes sit on both sides of an edge to pin it to the pixel: the stripe is yellow at column
    // 144 and row 72, grey at 145 and 73. The right verge repeats the left one's profile 256
    // columns on: light at 1 and 257, dark at 30 and 286, last green column at 31 and 287.
    expectPixels(frame, {
                            {"road", 200, 150, kGrey},
                            {"left verge edge", 0, 150, kVerge},
                            {"left verge light line", 1, 150, kVergeLight},
                            {"left verge light line", 4, 150, kVergeLight},
                            {"left verge body", 5, 150, kVerge},
                            {"left verge dark line", 27, 150, kVergeDark},
                            {"left verge dark line", 30, 150, kVergeDark},
                            {"left verge last column", 31, 150, kVerge},
                            {"left verge object's innermost column", 32, 150, kGrey},
                            {"left verge bottom row", 10, 361, kVerge},
                            {"right verge edge", 256, 150, kVerge},
                            {"right verge light line", 257, 150, kVergeLight},
                            {"right verge dark line", 286, 150, kVergeDark},
                            {"right verge last column", 287, 150, kVerge},
                            {"right verge object's innermost column", 288, 150, kGrey},
                            {"right of the window's grey", 289, 150, kGrey},
                            {"stripe left", 136, 40, kYellow},
                            {"stripe right", 144, 72, kYellow},
                            {"beside the stripe", 145, 40, kGrey},
                            {"below the stripe", 140, 73, kGrey},
                            {"start line first square", 33, 265, kBlack},
                            {"start line second square", 52, 265, kWhite},
                            {"start line middle row", 100, 264 + 13, kBlack},
                            {"start line lower row starts white", 33, 286, kWhite},
                            {"beside the start line", 262, 270, kVerge},
                        });
}

TEST(StartScene, HelpLinePanelGaugeAndCheckBox)
{
    const window::HeadlessGame game;
    const platform::Framebuffer& frame = game.frame();
    // The gauge's border lies on columns 0 and 208 and rows 433 and 448, which leaves columns 1 to
    // 207 and rows 434 to 447 as its inside. The gauge text test below searches exactly that
    // inside, so the two must change together if the gauge moves.
    expectPixels(frame, {
                            {"help line box over the verge", 10, 368, kGrey},
                            {"help line box bottom row", 10, 374, kGrey},
                            {"between help line and panel", 10, 375, kGrey},
                            {"panel frame top (white)", 100, 382, kWhite},
                            {"panel frame top shadow (grey)", 100, 381, kGrey},
                            {"panel frame left (white)", 1, 400, kWhite},
                            {"panel left edge (grey)", 0, 400, kGrey},
                            {"panel frame right (white)", 288, 400, kWhite},
                            {"panel frame bottom (white)", 100, 432, kWhite},
                            {"inside the panel", 100, 400, kGrey},
                            {"gauge border top-left", 0, 433, kBlack},
                            {"gauge border top-right", 208, 433, kBlack},
                            {"gauge border bottom", 100, 448, kBlack},
                            {"gauge inside at 0%", 5, 440, kWhite},
                            {"between gauge and check box", 210, 440, kGrey},
                            {"check box interior", 219, 441, kWhite},
                            {"check box outer shadow", 213, 440, kGrey},
                            {"check box dark inner edge", 214, 440, kBlack},
                        });
    // The text checks ask for one pixel of the exact colour, so they show that text is drawn in
    // the right place and colour but not what it says. A pixel blended with the background does
    // not count.
    EXPECT_TRUE(anyPixel(frame, {0, 362, 290, 13}, 0x0000FF)) << "the help line's blue text";
    EXPECT_TRUE(anyPixel(frame, game.form.Label1.shownRect(), 0xFFFF00)) << "score text";
    EXPECT_TRUE(anyPixel(frame, game.form.Label4.shownRect(), 0xFF0000)) << "contact text";
    EXPECT_TRUE(anyPixel(frame, game.form.VoltasCompletas.shownRect(), 0x00FF40)) << "lap text";
    // The search starts at column 230, to the right of the box's white interior probed at 219, so
    // that the box cannot pass for its caption.
    EXPECT_TRUE(anyPixel(frame, {230, 433, 59, 16}, kWhite)) << "the check box caption";
    // The rectangle stays inside the gauge's border, which is black too and would otherwise
    // satisfy the search without any text.
    EXPECT_TRUE(anyPixel(frame, {80, 436, 50, 11}, kBlack)) << "the gauge's 0% in black on white";
}

TEST(Scene, TheGaugeTextInvertsOverTheBar)
{
    window::HeadlessGame game;
    // 1600 is the full scale, shown as 100%, so the bar reaches under the whole text. The inverted
    // colour is the bar's complement: 0xFFFFFF minus 0x0000A0 is 0xFFFF5F. With the bar full, no
    // white of the empty gauge may remain inside the border.
    game.form.Gauge1.SetProgress(1600);
    const platform::Framebuffer& frame = game.frame();
    EXPECT_EQ(frame.rgbAt(5, 440), 0x0000A0u);
    EXPECT_TRUE(anyPixel(frame, {80, 436, 50, 11}, 0xFFFF5F)) << "100% in the inverted bar colour";
    EXPECT_FALSE(anyPixel(frame, {1, 434, 207, 14}, kWhite));
}

TEST(Scene, TheCheckBoxShowsItsTick)
{
    window::HeadlessGame game;
    // The same pixel is read before and after the click. Finding it white first proves that the
    // black found afterwards comes from the tick and not from the box's frame.
    EXPECT_EQ(game.frame().rgbAt(218, 443), kWhite);
    game.clickCheckBox();
    EXPECT_EQ(game.frame().rgbAt(218, 443), kBlack);
}

TEST(Scene, PanelAndCheckBoxLieAboveEverythingAndPicturesAreClippedToTheWindow)
{
    window::HeadlessGame game;
    game.form.Trofel.SetVisible(true);
    game.form.Trofel.SetTop(300); // over the panel: the panel still covers it
    game.form.Carro4.SetTop(420); // over the panel and the gauge
    game.application.repaint();
    window::HeadlessGame reference;
    // The reference differs in where the pictures lie, so equal pixels mean that neither the
    // trophy nor the car shows through the controls compared.
    reference.form.Carro4.SetTop(-200); // out of the window altogether
    reference.application.repaint();
    // The rows stop at 432 because the gauge's border starts at 433. The gauge is left out of the
    // comparison, and below the panel only the check box's columns, from 213 on, are compared,
    // along row 440.
    for (int y = 376; y < 433; ++y) {
        for (int x = 0; x < 289; ++x) {
            ASSERT_EQ(game.frame().rgbAt(x, y), reference.frame().rgbAt(x, y)) << x << ", " << y;
        }
    }
    for (int x = 213; x < 289; ++x) {
        ASSERT_EQ(game.frame().rgbAt(x, 440), reference.frame().rgbAt(x, 440)) << "check box at " << x;
    }
}

TEST(Scene, ARepaintOfTheMarkedAreasMatchesAFullRepaint)
{
    window::HeadlessGame game;
    // Set through the property, not by a click, so the setter itself has to get the changed box
    // repainted.
    game.form.CheckBox1.SetChecked(true);
    game.type('8'); // race start
    game.type('6');
    game.type('8');
    game.wait(600);
    platform::Framebuffer full(window::kClientWidth, window::kClientHeight);
    // Nothing advances the game between the last wait and this call, so both buffers describe the
    // same moment. A difference is then an area that changed without being repainted.
    platform::composeAll(game.form, full);
    for (int y = 0; y < window::kClientHeight; ++y) {
        for (int x = 0; x < window::kClientWidth; ++x) {
            ASSERT_EQ(game.frame().at(x, y), full.at(x, y)) << x << ", " << y;
        }
    }
}

} // namespace

// In many states of many races, the frame the window keeps (repainted where changes marked it)
// is the full repaint, and repainting any area over a frame of noise gives exactly the full
// repaint's pixels inside the area and leaves every pixel outside it alone: no change may leave
// pixels unmarked, no object may rely on the background beneath it being painted, or paint
// outside what it was asked to.
class PartialRepaint : public ::testing::Test {
protected:
    // The fixed seed makes a failing area come up again on the next run, and each test starts from
    // it afresh because the framework builds a new fixture per test. Areas and noise draw from
    // this one generator, so an added draw shifts all that follow.
    std::mt19937 random{20261222};

    platform::TRect randomArea()
    {
        // The ranges let an area hang over an edge or miss the window altogether: a left of -40
        // with a width of 20 ends at -20, and then the whole frame of noise must survive.
        std::uniform_int_distribution<int> x(-40, window::kClientWidth + 10);
        std::uniform_int_distribution<int> y(-40, window::kClientHeight + 10);
        std::uniform_int_distribution<int> size(1, 160);
        // Braces evaluate their elements left to right, so the four draws have a fixed order; as
        // arguments in parentheses they would not.
        return {x(random), y(random), size(random), size(random)};
    }

    void expectPartialRepaintsMatch(const window::HeadlessGame& game, int areas)
    {
        platform::Framebuffer full(window::kClientWidth, window::kClientHeight);
        platform::composeAll(game.form, full);
        // What the window shows, repainted only where changes marked it, is the full repaint.
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                ASSERT_EQ(game.frame().at(x, y), full.at(x, y)) << "shown pixel (" << x << ", " << y << ")";
            }
        }
        for (int i = 0; i < areas; ++i) {
            // A fatal assertion leaves only the function it stands in. The wrapper stops this loop
            // as well, so one bad area is not followed by reports from the rest.
            ASSERT_NO_FATAL_FAILURE(expectRepaintOverNoiseMatches(game, full, randomArea()));
        }
    }

    // Repainting `area` over a frame of noise gives `full`'s pixels inside it, the noise outside.
    void expectRepaintOverNoiseMatches(const window::HeadlessGame& game, const platform::Framebuffer& full,
                                       platform::TRect area)
    {
        std::uniform_int_distribution<std::uint32_t> noise(0, 0xFFFFFF);
        platform::Framebuffer partial(window::kClientWidth, window::kClientHeight);
        for (int y = 0; y < partial.height(); ++y) {
            for (int x = 0; x < partial.width(); ++x) {
                // The top byte is set to 0xFF because at() compares the whole stored value, not
                // just the colour. The noise fills the lower 24 bits, so a pixel left unpainted
                // matches the right colour only by a rare chance.
                partial.at(x, y) = 0xFF000000u | noise(random);
            }
        }
        // The copy has to be taken after the noise is complete and before compose runs, since it
        // is the only record of what the pixels outside the area should still hold.
        const platform::Framebuffer before = partial;
        platform::compose(game.form, partial, area);
        for (int y = 0; y < partial.height(); ++y) {
            for (int x = 0; x < partial.width(); ++x) {
                const std::uint32_t expected = area.contains(x, y) ? full.at(x, y) : before.at(x, y);
                ASSERT_EQ(partial.at(x, y), expected)
                    << "pixel (" << x << ", " << y << ") after repainting " << area.Left << ", " << area.Top << ", "
                    << area.Width << " x " << area.Height;
            }
        }
    }
};

// A label covers its panel where it lies: an area inside it is painted by the label alone, one
// that reaches past it by the panel too.
TEST_F(PartialRepaint, MatchesTheFullRepaintInAndAroundThePanelsLabels)
{
    window::HeadlessGame game;
    game.wait(300);
    platform::Framebuffer full(window::kClientWidth, window::kClientHeight);
    platform::composeAll(game.form, full);
    for (const platform::TLabel* label : {&game.form.Label1, &game.form.Label3, &game.form.VoltasCompletas}) {
        const platform::TRect box = label->shownRect();
        // An empty box would turn the areas below into empty or negative sizes, and the comparison
        // would say nothing about the label.
        ASSERT_FALSE(box.empty());
        // In order: the exact box; an inset leaving out one column on the left and two on the
        // right, and two rows at top and bottom; a single corner pixel; the box moved one column
        // left; and the box grown by a row above, a row below and a column on the right.
        const platform::TRect areas[] = {
            box,
            {box.Left + 1, box.Top + 2, box.Width - 3, box.Height - 4},
            {box.Left, box.Top, 1, 1},
            {box.Left - 1, box.Top, box.Width, box.Height},
            {box.Left, box.Top - 1, box.Width + 1, box.Height + 2},
        };
        for (const platform::TRect& area : areas) {
            ASSERT_NO_FATAL_FAILURE(expectRepaintOverNoiseMatches(game, full, area));
        }
    }
}

TEST_F(PartialRepaint, MatchesTheFullRepaintThroughWholeRaces)
{
    struct Race {
        const char* what;
        std::array<std::uint32_t, 7> intervals;
        int gearKeys; // presses of '8' after the start
        bool hard;
    };
    const Race races[] = {
        {"a won race at top gear", {10, 23, 37, 0, 51, 68, 99}, 7, true},
        {"a crash in first gear", {10, 23, 37, 11, 51, 68, 99}, 0, false},
        {"a crash at third gear", {40, 0, 17, 9, 0, 33, 12}, 2, true},
    };
    // Each race gets a new game, while the fixture's generator runs on, so the areas tried differ
    // from race to race. The text in what only labels failures: no assertion here checks how the
    // race ended.
    for (const Race& race : races) {
        SCOPED_TRACE(race.what);
        window::HeadlessGame game;
        ASSERT_NO_FATAL_FAILURE(expectPartialRepaintsMatch(game, 6)); // the start scene
        if (race.hard) {
            game.clickCheckBox();
        }
        game.clickNovo();
        for (const std::uint32_t interval : race.intervals) {
            // These draws go to the game's own random source, not the fixture's, and are queued
            // before the '8' that starts the race.
            game.random.queueDraw(interval);
        }
        game.type('8');
        for (int i = 0; i < race.gearKeys; ++i) {
            game.type('8');
        }
        int states = 0;
        // The loop ends when Timer8 stops or after 40 states, which bounds a race that goes on.
        // The waits grow from 97 by 13 a pass, up to 604, so the states are not caught at one
        // regular interval, and the keys repeat as 4, 6, 6.
        while (game.form.Timer8.Enabled() && states < 40) {
            game.wait(97 + states * 13);
            game.type(states % 3 == 0 ? '4' : '6');
            ++states;
            ASSERT_NO_FATAL_FAILURE(expectPartialRepaintsMatch(game, 3));
        }
        game.wait(500); // the wreck or the trophy, the traffic still moving
        ASSERT_NO_FATAL_FAILURE(expectPartialRepaintsMatch(game, 10));
        game.clickNovo(); // wrecks give way to intact cars, the trophy goes
        ASSERT_NO_FATAL_FAILURE(expectPartialRepaintsMatch(game, 3));
    }
}
