// Scene objects: what a change marks for repainting, label sizing, and the gauge.

#include "platform/base/platform_error.h"
#include "platform/controls/gauge.h"
#include "platform/controls/group_box.h"
#include "platform/controls/image_control.h"
#include "platform/controls/label.h"
#include "platform/paint/font.h"
#include "window/headless_game.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::TRect;

// Changes controls on a scene and checks what has to be repainted, that the state kept between
// changes equals the same state worked out afresh, and how the gauge rounds and clamps. Taking the
// scene's dirty areas also clears them, so a test empties them first, makes one change and takes
// the result once. The later tests do the same on a whole headless game. The helper here looks for
// a rectangle among the areas taken.
bool covers(const std::vector<TRect>& areas, TRect rect)
{
    for (const TRect& area : areas) {
        // One area has to contain the whole rectangle; two that cover it only together do not
        // count.
        if (area.intersected(rect) == rect) {
            return true;
        }
    }
    return false;
}

// Every test gets a scene and a font of its own. The controls are locals of the test bodies, so
// they are destroyed before the scene they were made on.
class SceneObjects : public ::testing::Test {
protected:
    // Drops whatever a new scene has marked, so that a test sees only its own changes.
    SceneObjects() { (void)scene.takeDirtyRects(); }

    platform::Scene scene{290, 449};
    platform::Font font{platform::FontFace::Classic, 12};
};

TEST_F(SceneObjects, AssigningTheSameValueMarksNothing)
{
    platform::TImage image(scene, {10, 20, 33, 33}, {}, false);
    platform::TLabel label(scene, nullptr, 5, 5, "Pontos: 0", font, 0xFFFF00, 0x808080);
    (void)scene.takeDirtyRects();
    // The same 20 the rectangle was built with: its order is left, top, width, height.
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
    // Measured from the picture's own corner, hence the offsets by the control's left and top
    // below.
    const TRect ink = image.Picture().sprite().inkBox();
    // With an empty box the checks below would say nothing about the picture.
    ASSERT_FALSE(ink.empty());
    (void)scene.takeDirtyRects();
    image.SetTop(200);
    // Taken once and kept, since a second call would no longer return these areas.
    const auto dirty = scene.takeDirtyRects();
    EXPECT_TRUE(covers(dirty, ink.offset(10, 20)));
    EXPECT_TRUE(covers(dirty, ink.offset(10, 200)));

    image.SetVisible(false);
    EXPECT_TRUE(covers(scene.takeDirtyRects(), ink.offset(10, 200)));
    image.SetTop(0); // hidden: nothing on screen changes
    EXPECT_FALSE(scene.needsRepaint());

    // Nothing is taken between this line and the check, so creating the control without a picture
    // must not mark anything either.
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
    // A copy from before the change, needed because clientBounds() follows the new caption
    // afterwards.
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
    // The label paints at its own position, so the frame reaches from the origin to its far
    // corner.
    platform::Framebuffer frame(label.Left() + label.Width(), label.Top() + label.Height());
    label.paintWithChildren(platform::Canvas(frame, frame.rect()));
    // The pixels are copied out because the frame ends with this function.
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
    // Counts the exceptions, so that the test also fails if the font starts to accept the bad
    // caption or to refuse others.
    int refused = 0;
    for (const auto& run : runs) {
        // One label lives through the whole run, so each caption is laid out on top of what the
        // last one left. The first is set twice, here and in the loop.
        platform::TLabel label(scene, nullptr, 3, 2, run.front(), font, 0xFFFF00, 0x808080);
        for (const std::string& caption : run) {
            SCOPED_TRACE(caption);
            try {
                label.SetCaption(caption);
            } catch (const platform::PlatformError&) {
                // In the last run "Xontos: 5\x01" is refused and "Xontos: 6" follows, so the next
                // comparison shows that the refused caption left no trace.
                ++refused; // a caption the font cannot draw leaves the last drawn one in place
                continue;
            }
            const platform::TLabel fresh(scene, nullptr, 3, 2, caption, font, 0xFFFF00, 0x808080);
            // The sizes come first and are fatal, because paintedPixels() makes its frame as large
            // as the label.
            ASSERT_EQ(label.Width(), fresh.Width());
            ASSERT_EQ(label.Height(), fresh.Height());
            EXPECT_EQ(paintedPixels(label), paintedPixels(fresh));
        }
    }
    EXPECT_EQ(refused, 1) << "the one caption with a character the font lacks";
}

// The boxes the compositor reads for an object and its children are what they work out afresh.
void expectBoxesUpToDate(const platform::TControl& control)
{
    // The kept boxes are compared with three direct calls that work out the same areas; the
    // children follow by recursion.
    const platform::TControl::Boxes& kept = control.boxes();
    EXPECT_EQ(kept.shown, control.shownRect());
    EXPECT_EQ(kept.painted, control.paintedArea());
    EXPECT_EQ(kept.opaque, control.opaqueArea());
    for (const platform::TControl* child : control.children()) {
        expectBoxesUpToDate(*child);
    }
}

void expectBoxesUpToDate(const window::HeadlessGame& game)
{
    // Starts from every control in the form's paint order, and the function above goes on to their
    // children.
    for (const platform::TControl* control : game.form.paintOrder()) {
        expectBoxesUpToDate(*control);
    }
}

TEST_F(SceneObjects, TheBoxesKeptForTheCompositorFollowEveryChange)
{
    // Held by a pointer so that a step can destroy the panel while its label lives on.
    auto panel = std::make_unique<platform::TGroupBox>(scene, TRect{0, 300, 120, 40}, 0x808080);
    platform::TLabel label(scene, panel.get(), 8, 9, "Pontos: 0", font, 0xFFFF00, 0x808080);
    platform::TImage car(scene, {10, 20, 33, 33}, platform::TPicture::icon("BomAzul.xpm"), false);
    const platform::TImage verge(scene, {0, 0, 33, 369}, platform::TPicture::bitmap("Verge.xpm"), false);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and run in this order: those that use the panel have to come
    // before the one that resets it. The label first grows past the panel's width of 120, then at
    // left 130 lies wholly outside it.
    const Step steps[] = {
        {"the panel moves", [&] { panel->SetTop(280); }},
        {"the panel hides its label", [&] { panel->SetVisible(false); }},
        {"and shows it again", [&] { panel->SetVisible(true); }},
        {"the label grows past the panel's edge", [&] { label.SetCaption("Pontos: 123456789012"); }},
        {"the label moves out of the panel", [&] { label.SetLeft(130); }},
        {"and back", [&] { label.SetLeft(4); }},
        {"the car moves half out of the window", [&] { car.SetTop(-20); }},
        {"the car takes an opaque picture", [&] { car.CopyPictureFrom(verge); }},
        {"the car hides", [&] { car.SetVisible(false); }},
        {"the panel goes before its label", [&] { panel.reset(); }},
        {"the label, on its own, moves", [&] { label.SetTop(12); }},
    };
    // Checked once before any change, so that a later failure belongs to the step named in the
    // trace.
    expectBoxesUpToDate(car);
    expectBoxesUpToDate(label);
    expectBoxesUpToDate(*panel);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        expectBoxesUpToDate(car);
        expectBoxesUpToDate(label);
        // Null from the step that destroys the panel onwards; the label and the car are still
        // checked after it.
        if (panel) {
            expectBoxesUpToDate(*panel);
        }
    }
}

TEST(Scene, TheBoxesKeptForTheCompositorFollowWholeRaces)
{
    struct Race {
        const char* what;
        std::array<std::uint32_t, 7> intervals;
        bool hard;
    };
    const Race races[] = {
        {"a won race at top gear", {10, 23, 37, 0, 51, 68, 99}, true},
        {"a crash", {10, 23, 37, 11, 51, 68, 99}, false},
    };
    for (const Race& race : races) {
        SCOPED_TRACE(race.what);
        // A new game for each race, so no queued draw or leftover state passes from one to the
        // other.
        window::HeadlessGame game;
        expectBoxesUpToDate(game);
        if (race.hard) {
            game.clickCheckBox();
        }
        game.clickNovo();
        for (const std::uint32_t interval : race.intervals) {
            game.random.queueDraw(interval);
        }
        for (int presses = 0; presses < 8; ++presses) {
            game.type('8');
        }
        // The race runs until Timer8 is switched off. The cap of 2000 steps, 2000 * 37 = 74000 of
        // the game's time, keeps a race that never ends from hanging the test.
        for (int steps = 0; game.form.Timer8.Enabled() && steps < 2000; ++steps) {
            game.wait(37);
            expectBoxesUpToDate(game);
            // Stops at the first mismatch, which would otherwise be reported again at up to 2000
            // steps.
            if (HasFailure()) {
                return;
            }
        }
        game.wait(500); // the wreck or the trophy
        expectBoxesUpToDate(game);
        // Starts over from the finished race, so the boxes must also follow the reset.
        game.clickNovo();
        expectBoxesUpToDate(game);
    }
}

TEST_F(SceneObjects, TheGaugeShowsTheWholePercentageOfItsClampedProgress)
{
    // The value given, the value kept after clamping to 0..1600, and the percentage rounded down.
    struct Case {
        int set;
        int stored;
        int percent;
    };
    // 15 * 100 / 1600 is 0.94 and gives 0, 16 gives exactly 1, and 1599 gives 99.94 and so 99:
    // only the full 1600 shows 100. The largest int must be clamped before it is multiplied, or
    // the product would overflow.
    const Case cases[] = {{0, 0, 0},         {15, 15, 0},       {16, 16, 1}, {592, 592, 37},         {1599, 1599, 99},
                          {1600, 1600, 100}, {1601, 1600, 100}, {-5, 0, 0},  {2147483647, 1600, 100}};
    platform::TGauge gauge(scene, {0, 433, 209, 16}, 0, 1600, font, 0x0000A0, 0xFFFFFF);
    // One gauge takes all the values in turn, so each is set on top of the one before.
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
    // The baseline is read after a repaint, so areas still waiting from the start-up are not
    // counted below.
    const std::size_t before = game.backend.presentedAreas();
    game.form.Gauge1.SetProgress(15);
    EXPECT_EQ(game.frame().rgbAt(2, 440), 0xFFFFFFu) << "still 0%: nothing painted";
    EXPECT_FALSE(game.form.scene().needsRepaint()) << "and nothing waits for the next repaint either";
    game.form.Gauge1.SetProgress(16);
    // Read without a repaint in between, so this colour can only come from SetProgress itself.
    EXPECT_EQ(game.frame().rgbAt(2, 440), 0x0000A0u) << "1%: two pixels of bar, painted before the handler ends";
    EXPECT_FALSE(game.form.scene().needsRepaint()) << "painted, not marked";
    game.application.repaint();
    // Exactly one area more than before: the step to 15 added none, and the step to 16 is
    // presented once.
    EXPECT_EQ(game.backend.presentedAreas(), before + 1) << "and shown by the loop's next present";
}

} // namespace
