// The keyboard focus, Space on the check box, and clicks.

#include "window/headless_game.h"

#include <gtest/gtest.h>

namespace {

using platform::InputEvent;

TEST(Focus, TheCheckBoxHoldsTheFocusFromTheStartAndSpaceToggles)
{
    window::HeadlessGame game;
    EXPECT_EQ(game.form.focusedControl(), &game.form.CheckBox1);
    EXPECT_TRUE(game.form.CheckBox1.Focused());

    game.type(' ');
    EXPECT_TRUE(game.form.CheckBox1.Checked());
    EXPECT_TRUE(game.form.Timer1.Enabled()) << "the key handler saw the Space first: the race started";
    game.type(' ');
    EXPECT_FALSE(game.form.CheckBox1.Checked());
}

TEST(Focus, ArrowsMoveTheFocusToThePanelWhereSpaceDoesNotToggle)
{
    window::HeadlessGame game;
    const struct {
        InputEvent::Kind key;
        bool onCheckBox;
    } steps[] = {{InputEvent::Kind::FocusNext, false}, {InputEvent::Kind::FocusNext, true},
                 {InputEvent::Kind::FocusPrev, false}, {InputEvent::Kind::FocusPrev, true},
                 {InputEvent::Kind::FocusNext, false}, {InputEvent::Kind::Tab, true}};
    for (const auto& step : steps) {
        game.input(InputEvent::of(step.key));
        EXPECT_EQ(game.form.CheckBox1.Focused(), step.onCheckBox);
        const bool before = game.form.CheckBox1.Checked();
        game.type(' ');
        EXPECT_EQ(game.form.CheckBox1.Checked(), step.onCheckBox ? !before : before);
    }
}

TEST(Focus, ClicksOnLabelsLeaveTheFocusAndAClickOnTheCheckBoxTakesIt)
{
    window::HeadlessGame game;
    game.input(InputEvent::of(InputEvent::Kind::FocusNext)); // to the panel
    game.clickNovo();
    EXPECT_EQ(game.form.focusedControl(), &game.form.GroupBox1);
    game.clickCheckBox();
    EXPECT_TRUE(game.form.CheckBox1.Checked());
    EXPECT_TRUE(game.form.CheckBox1.Focused());
}

TEST(Clicks, OnlyAPressAndReleaseInsideNovoStartANewRace)
{
    const platform::TRect novo = window::HeadlessGame().form.Label3.shownRect();
    const int x = novo.Left + 2;
    const int y = novo.Top + 2;
    const struct {
        const char* what;
        int downX, downY, upX, upY;
        bool newRace;
    } cases[] = {
        {"inside", x, y, x + 5, y + 3, true},
        {"released outside", x, y, novo.Right() + 3, y, false},
        {"pressed outside", novo.Left - 3, y, x, y, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window::HeadlessGame game;
        game.type('6'); // starts a race
        ASSERT_TRUE(game.form.Timer1.Enabled());
        game.input(InputEvent::mouse(InputEvent::Kind::MouseDown, c.downX, c.downY));
        game.input(InputEvent::mouse(InputEvent::Kind::MouseUp, c.upX, c.upY));
        EXPECT_EQ(!game.form.Timer1.Enabled(), c.newRace);
    }
}

} // namespace
