// The standard controls' looks, pixel for pixel, where the window's layout puts them: the check
// box's square in both states, the gauge's border and fill, the panel's etched frame; and the
// trophy as the scene shows it at the finish.

#include "platform/paint/palette.h"
#include "support/near_colour.h"
#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace platform::colors;
using platform::TRect;

std::string where(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// One character a pixel: G grey shadow, K black, S silver, W white.
std::uint32_t artColour(char c)
{
    switch (c) {
    case 'G':
        return clGray;
    case 'K':
        return clBlack;
    case 'S':
        return clSilver;
    default:
        return clWhite;
    }
}

void expectArt(const platform::Framebuffer& frame, int left, int top, const std::vector<std::string>& art)
{
    for (std::size_t row = 0; row < art.size(); ++row) {
        for (std::size_t column = 0; column < art[row].size(); ++column) {
            const int x = left + static_cast<int>(column);
            const int y = top + static_cast<int>(row);
            EXPECT_EQ(frame.rgbAt(x, y), artColour(art[row][column])) << where(x, y);
        }
    }
}

// The 13-pixel square sits at the check box's left edge, centred in its height; the sunken
// border is grey and black above and left, silver and white below and right.
TEST(StandardControls, TheCheckBoxSquareInBothStates)
{
    struct Case {
        const char* state;
        bool checked;
        std::vector<std::string> art;
    };
    const Case cases[] = {
        {"unchecked",
         false,
         {
             "GGGGGGGGGGGGW",
             "GKKKKKKKKKKSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWWWSW",
             "GSSSSSSSSSSSW",
             "WWWWWWWWWWWWW",
         }},
        {"checked",
         true,
         {
             "GGGGGGGGGGGGW",
             "GKKKKKKKKKKSW",
             "GKWWWWWWWWWSW",
             "GKWWWWWWWKWSW",
             "GKWWWWWWKKWSW",
             "GKWKWWWKKKWSW",
             "GKWKKWKKKWWSW",
             "GKWKKKKKWWWSW",
             "GKWWKKKWWWWSW",
             "GKWWWKWWWWWSW",
             "GKWWWWWWWWWSW",
             "GSSSSSSSSSSSW",
             "WWWWWWWWWWWWW",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        window::HeadlessGame game;
        game.form.CheckBox1.SetChecked(c.checked);
        game.application.repaint();
        const TRect box = game.form.CheckBox1.clientBounds();
        const int top = box.Top + (box.Height - 13) / 2;
        expectArt(game.frame(), box.Left, top, c.art);
        // The check box's own grey above and below the square.
        for (int x = box.Left; x < box.Left + 13; ++x) {
            for (int y = box.Top; y < top; ++y) {
                EXPECT_EQ(game.frame().rgbAt(x, y), clGray) << where(x, y);
            }
            for (int y = top + 13; y < game.form.CheckBox1.shownRect().Bottom(); ++y) {
                EXPECT_EQ(game.frame().rgbAt(x, y), clGray) << where(x, y);
            }
        }
    }
}

// A one-pixel black border all round; inside, the bar fills the share done from the left and the
// rest is the background (the text in the middle is left out here).
TEST(StandardControls, TheGaugeBorderAndFill)
{
    struct Case {
        int progress;
        int barColumns; // of the 207 inside
    };
    const int length = window::row(window::Object::Gauge1).maxValue;
    const Case cases[] = {{0, 0}, {length / 4, 51}, {length / 2, 103}, {length, 207}};
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        window::HeadlessGame game;
        game.form.Gauge1.SetProgress(c.progress);
        game.application.repaint();
        const platform::Framebuffer& frame = game.frame();
        const TRect g = game.form.Gauge1.clientBounds();
        ASSERT_EQ(g.Width - 2, 207);
        for (int x = g.Left; x < g.Right(); ++x) {
            EXPECT_EQ(frame.rgbAt(x, g.Top), clBlack) << "top border " << where(x, g.Top);
            EXPECT_EQ(frame.rgbAt(x, g.Bottom() - 1), clBlack) << "bottom border " << where(x, g.Bottom() - 1);
        }
        for (int y = g.Top; y < g.Bottom(); ++y) {
            EXPECT_EQ(frame.rgbAt(g.Left, y), clBlack) << "left border " << where(g.Left, y);
            EXPECT_EQ(frame.rgbAt(g.Right() - 1, y), clBlack) << "right border " << where(g.Right() - 1, y);
        }
        EXPECT_EQ(frame.rgbAt(g.Right(), g.Top + 7), clGray) << "nothing right of the border";
        const TRect text{g.Left + 70, g.Top, 70, g.Height}; // where the percentage may show
        for (int y = g.Top + 1; y < g.Bottom() - 1; ++y) {
            for (int x = g.Left + 1; x < g.Right() - 1; ++x) {
                if (text.contains(x, y)) {
                    continue;
                }
                const bool bar = x - g.Left - 1 < c.barColumns;
                EXPECT_EQ(frame.rgbAt(x, y), bar ? window::kGaugeBar : clWhite) << where(x, y);
            }
        }
    }
}

// The etched frame: a white line inside a grey one, starting five rows below the panel's top;
// the panel's own labels cover it nowhere but where they lie.
TEST(StandardControls, ThePanelsEtchedFrame)
{
    window::HeadlessGame game;
    const platform::Framebuffer& frame = game.frame();
    const TRect p = game.form.GroupBox1.clientBounds();
    const int left = p.Left;
    const int top = p.Top + 5;
    const int right = p.Right() - 1;
    const int bottom = p.Bottom() - 1;
    const auto underALabel = [&](int x, int y) {
        for (const platform::TControl* child : game.form.GroupBox1.children()) {
            if (child->shownRect().contains(x, y)) {
                return true;
            }
        }
        return false;
    };
    const auto expectLine = [&](int x0, int y0, int x1, int y1, std::uint32_t colour, const char* what) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (!underALabel(x, y)) {
                    EXPECT_EQ(frame.rgbAt(x, y), colour) << what << " " << where(x, y);
                }
            }
        }
    };
    expectLine(left, p.Top, right, top - 1, clGray, "above the frame");
    expectLine(left, top, right - 1, top, clGray, "outer top");
    expectLine(left, top, left, bottom - 1, clGray, "outer left");
    expectLine(left + 1, top + 1, right - 2, top + 1, clWhite, "inner top");
    expectLine(left + 1, top + 1, left + 1, bottom - 2, clWhite, "inner left");
    expectLine(left + 1, bottom - 1, right - 1, bottom - 1, clGray, "inner bottom");
    expectLine(right - 1, top + 1, right - 1, bottom - 1, clGray, "inner right");
    expectLine(left, bottom, right, bottom, clWhite, "outer bottom");
    expectLine(right, top, right, bottom, clWhite, "outer right");
    expectLine(left + 2, top + 2, right - 2, bottom - 2, clGray, "inside");
}

// Every label shows its font's glyphs from its top-left corner, in its text colour on its
// background: the font's own rendering of the caption is the reference.
TEST(StandardControls, TheLabelsShowTheirFontsGlyphs)
{
    window::HeadlessGame game;
    for (const window::ObjectRow& row : window::kObjects) {
        if (row.kind != window::Kind::Label) {
            continue;
        }
        SCOPED_TRACE(std::string(row.name));
        const auto& label = static_cast<const platform::TLabel&>(game.form.control(row.id));
        const window::FontRow& f = window::fontRow(row.font);
        const platform::Font font(f.face, f.pixelHeight, f.weight);
        const platform::GlyphMask mask = font.render(label.Caption());
        const TRect shown = label.shownRect();
        const TRect box = label.clientBounds();
        int inked = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                if (!shown.contains(box.Left + x, box.Top + y) || (mask.at(x, y) != 0 && mask.at(x, y) != 255)) {
                    continue;
                }
                const bool ink = mask.at(x, y) == 255;
                inked += ink ? 1 : 0;
                EXPECT_EQ(game.frame().rgbAt(box.Left + x, box.Top + y), ink ? row.color : row.background)
                    << where(box.Left + x, box.Top + y);
            }
        }
        EXPECT_GT(inked, 20) << "the caption shows";
    }
}

using pixeltest::nearColour;

class TrophyAtTheFinish : public ::testing::Test, protected racetest::RaceGame {};

// Points of the cup in its own coordinates, and the colour the scene shows there at the finish.
TEST_F(TrophyAtTheFinish, TheSceneShowsTheCupOverTheRoad)
{
    struct Point {
        int x, y;
        std::uint32_t colour;
        const char* where;
    };
    const Point cup[] = {
        {56, 40, 0xFF8000, "bowl's centre"},  {56, 6, 0xC06000, "inside of the cup"},
        {56, 140, 0xFF8000, "name plate"},    {20, 155, 0x402000, "plinth"},
        {0, 0, clGray, "top-left corner"},    {112, 160, clGray, "bottom-right corner"},
        {30, 90, clGray, "left of the stem"}, {18, 26, clGray, "inside the left handle"},
    };
    startNewRace(racetest::kStillLanes);
    game.application.repaint();
    const TRect area = form.Trofel.clientBounds();
    for (const Point& point : cup) {
        EXPECT_FALSE(point.colour != clGray &&
                     nearColour(game.frame().rgbAt(area.Left + point.x, area.Top + point.y), point.colour))
            << "before the finish, no " << point.where;
    }
    ASSERT_NO_FATAL_FAILURE(playTrackToItsEnd());
    ASSERT_TRUE(form.Trofel.Visible());
    game.application.repaint();
    for (const Point& point : cup) {
        const std::uint32_t shown = game.frame().rgbAt(area.Left + point.x, area.Top + point.y);
        EXPECT_TRUE(nearColour(shown, point.colour)) << point.where << ": " << std::hex << shown;
    }
}

} // namespace
