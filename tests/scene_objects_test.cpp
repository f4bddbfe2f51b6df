// Scene objects: what a change marks for repainting, label sizing, and the gauge.

#include "platform/paint/font.h"
#include "platform/controls/gauge.h"
#include "platform/controls/image_control.h"
#include "platform/controls/label.h"
#include "platform/base/platform_error.h"
#include "window/headless_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TRect;

bool covers(const std::vector<TRect>& areas, TRect rect)
{
    for (const TRect& area : areas) {
        if (area.intersected(rect) == rect) {
            return true;
        }
    }
    return false;
}

class SceneObjects : public ::testing::Test {
protected:
    SceneObjects() { (void)scene.takeDirtyRects(); }

    platform::Scene scene{290, 449};
    platform::Font font{platform::FontFace::Classic, 12};
};

TEST_F(SceneObjects, AssigningTheSameValueMarksNothing)
{
    platform::TImage image(scene, {10, 20, 33, 33}, {}, false);
    platform::TLabel label(scene, nullptr, 5, 5, "Pontos: 0", font, 0xFFFF00, 0x808080);
    (void)scene.takeDirtyRects();
    image.SetTop(20);
    image.SetLeft(10);
    image.SetVisible(true);
    label.SetCaption("Pontos: 0");
    EXPECT_FALSE(scene.needsRepaint());
}

TEST_F(SceneObjects, AMoveMarksTheOldAndTheNewArea)
{
    // A picture marks where it has pixels: the car's transparent margin changes nothing beneath.
    platform::TImage image(scene, {10, 20, 33, 33}, platform::TPicture::icon("BomAzul.xpm"), false);
    const TRect ink = image.Picture().sprite().inkBox();
    ASSERT_FALSE(ink.empty());
    (void)scene.takeDirtyRects();
    image.SetTop(200);
    const auto dirty = scene.takeDirtyRects();
    EXPECT_TRUE(covers(dirty, ink.offset(10, 20)));
    EXPECT_TRUE(covers(dirty, ink.offset(10, 200)));

    image.SetVisible(false);
    EXPECT_TRUE(covers(scene.takeDirtyRects(), ink.offset(10, 200)));
    image.SetTop(0); // hidden: nothing on screen changes
    EXPECT_FALSE(scene.needsRepaint());

    platform::TImage empty(scene, {10, 20, 33, 33}, {}, false);
    empty.SetTop(200); // no picture: nothing on screen changes either
    EXPECT_FALSE(scene.needsRepaint());
}

TEST_F(SceneObjects, ALabelSizesItselfToItsCaptionKeepingItsCorner)
{
    platform::TLabel label(scene, nullptr, 8, 9, "Pontos: 0", font, 0xFFFF00, 0x808080);
    const platform::TextSize before = font.measure("Pontos: 0");
    EXPECT_EQ(label.Width(), before.width);
    EXPECT_EQ(label.Height(), 13) << "the classic face's 13-pixel line";
    const TRect oldBox = label.clientBounds();
    (void)scene.takeDirtyRects();

    label.SetCaption("Pontos: 12345");
    EXPECT_EQ(label.Left(), 8);
    EXPECT_EQ(label.Top(), 9);
    EXPECT_EQ(label.Width(), font.measure("Pontos: 12345").width);
    EXPECT_GT(label.Width(), oldBox.Width) << "the score label grows to the right";
    const auto dirty = scene.takeDirtyRects();
    EXPECT_TRUE(covers(dirty, oldBox));
    EXPECT_TRUE(covers(dirty, label.clientBounds()));
}

// What the label paints, alone, on a frame of its own size.
std::vector<std::uint32_t> paintedPixels(const platform::TLabel& label)
{
    platform::Framebuffer frame(label.Left() + label.Width(), label.Top() + label.Height());
    label.paintWithChildren(platform::Canvas(frame, frame.rect()));
    return {frame.data(), frame.data() + static_cast<std::size_t>(frame.width()) * frame.height()};
}

TEST_F(SceneObjects, ALabelLooksTheSameAfterAnyRunOfCaptions)
{
    // Captions laid out one after another (counters that grow, shrink, lose their prefix, and one
    // the font cannot draw) look exactly like a label made with the last one.
    const std::vector<std::vector<std::string>> runs = {
        {"Pontos: 0", "Pontos: 1", "Pontos: 9", "Pontos: 10", "Pontos: 11", "Pontos: 99", "Pontos: 100"},
        {"Voltas 9/10", "Voltas 10/10", "Voltas 1/10"},
        {"1\xB0 Marcha", "4\xB0 Marcha", "Super Turbo", "1\xB0 Marcha"},
        {"Pontos: 12345", "Pontos: 1", "P", "Pontos: 7"},
        {"AV", "AW", "Av", "Aw", "To", "Ta"},
        {"Pontos: 5", "Xontos: 5\x01", "Xontos: 6"},
    };
    int refused = 0;
    for (const auto& run : runs) {
        platform::TLabel label(scene, nullptr, 3, 2, run.front(), font, 0xFFFF00, 0x808080);
        for (const std::string& caption : run) {
            SCOPED_TRACE(caption);
            try {
                label.SetCaption(caption);
            } catch (const platform::PlatformError&) {
                ++refused; // a caption the font cannot draw leaves the last drawn one in place
                continue;
            }
            const platform::TLabel fresh(scene, nullptr, 3, 2, caption, font, 0xFFFF00, 0x808080);
            ASSERT_EQ(label.Width(), fresh.Width());
            ASSERT_EQ(label.Height(), fresh.Height());
            EXPECT_EQ(paintedPixels(label), paintedPixels(fresh));
        }
    }
    EXPECT_EQ(refused, 1) << "the one caption with a character the font lacks";
}

TEST_F(SceneObjects, TheGaugeShowsTheWholePercentageOfItsClampedProgress)
{
    struct Case {
        int set;
        int stored;
        int percent;
    };
    const Case cases[] = {{0, 0, 0},         {15, 15, 0},       {16, 16, 1}, {592, 592, 37},         {1599, 1599, 99},
                          {1600, 1600, 100}, {1601, 1600, 100}, {-5, 0, 0},  {2147483647, 1600, 100}};
    platform::TGauge gauge(scene, {0, 433, 209, 16}, 0, 1600, font, 0x0000A0, 0xFFFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        gauge.SetProgress(c.set);
        EXPECT_EQ(gauge.Progress(), c.stored);
        EXPECT_EQ(gauge.PercentDone(), c.percent);
    }
}

TEST(Gauge, RepaintsAtOnceOnlyWhenThePercentageChanges)
{
    window::HeadlessGame game; // progress 1 after the start-up tick
    game.application.repaint();
    const std::size_t before = game.backend.presentedAreas();
    game.form.Gauge1.SetProgress(15);
    EXPECT_EQ(game.frame().rgbAt(2, 440), 0xFFFFFFu) << "still 0%: nothing painted";
    EXPECT_FALSE(game.form.scene().needsRepaint()) << "and nothing waits for the next repaint either";
    game.form.Gauge1.SetProgress(16);
    EXPECT_EQ(game.frame().rgbAt(2, 440), 0x0000A0u) << "1%: two pixels of bar, painted before the handler ends";
    EXPECT_FALSE(game.form.scene().needsRepaint()) << "painted, not marked";
    game.application.repaint();
    EXPECT_EQ(game.backend.presentedAreas(), before + 1) << "and shown by the loop's next present";
}

} // namespace
