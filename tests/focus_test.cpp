// The keyboard focus, Space on the check box, and clicks.

#include "platform/check_box.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/image_control.h"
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

// The form routes input over the controls' own properties, whatever the window: here two check
// boxes that are both tab stops, a panel the arrows visit, and a picture that takes clicks.
class TwoCheckBoxes final : public platform::TCustomForm {
public:
    TwoCheckBoxes() : TCustomForm("two", 200, 100, 0x808080)
    {
        panel.CanFocus = true;
        for (platform::TCheckBox* box : {&first, &second}) {
            box->CanFocus = true;
            box->TabStop = true;
        }
        picture.OnClick = [this] { ++pictureClicks; };
        addToPaintOrder(panel);
        addToPaintOrder(first);
        addToPaintOrder(second);
        addToPaintOrder(picture);
        selectFirst();
    }

    platform::Font font{platform::FontFace::Classic, 12};
    platform::TGroupBox panel{scene(), {0, 0, 200, 40}, 0x808080};
    platform::TCheckBox first{scene(), {0, 50, 80, 17}, "Um", font, 0xFFFFFF, 0x808080};
    platform::TCheckBox second{scene(), {100, 50, 80, 17}, "Dois", font, 0xFFFFFF, 0x808080};
    platform::TImage picture{scene(), {100, 45, 20, 30}, {}, false}; // lies over the second box
    int pictureClicks = 0;

    void click(int x, int y)
    {
        dispatch(InputEvent::mouse(InputEvent::Kind::MouseDown, x, y));
        dispatch(InputEvent::mouse(InputEvent::Kind::MouseUp, x, y));
    }
};

TEST(AnyWindow, TabVisitsTheTabStopsAndTheArrowsEveryControlThatCanFocus)
{
    TwoCheckBoxes form;
    EXPECT_EQ(form.focusedControl(), &form.first) << "the first tab stop";
    const struct {
        InputEvent::Kind key;
        const platform::TControl* focused;
    } steps[] = {{InputEvent::Kind::Tab, &form.second},      {InputEvent::Kind::Tab, &form.first},
                 {InputEvent::Kind::FocusPrev, &form.panel}, {InputEvent::Kind::FocusPrev, &form.second},
                 {InputEvent::Kind::FocusNext, &form.panel}, {InputEvent::Kind::Tab, &form.first}};
    for (const auto& step : steps) {
        form.dispatch(InputEvent::of(step.key));
        EXPECT_EQ(form.focusedControl(), step.focused);
        EXPECT_EQ(form.first.Focused(), step.focused == &form.first);
        EXPECT_EQ(form.second.Focused(), step.focused == &form.second);
    }
    form.dispatch(InputEvent::typed(' '));
    EXPECT_TRUE(form.first.Checked());
    EXPECT_FALSE(form.second.Checked());
}

TEST(AnyWindow, AClickGoesToTheTopmostControlThatTakesClicks)
{
    TwoCheckBoxes form;
    form.click(110, 58); // the picture, over the second box
    EXPECT_EQ(form.pictureClicks, 1);
    EXPECT_FALSE(form.second.Checked());
    EXPECT_EQ(form.focusedControl(), &form.first) << "a picture never takes the focus";

    form.click(150, 58); // the second box, beside the picture
    EXPECT_TRUE(form.second.Checked());
    EXPECT_EQ(form.focusedControl(), &form.second);

    form.picture.OnClick = nullptr; // no longer takes clicks: the box beneath does
    form.click(110, 58);
    EXPECT_FALSE(form.second.Checked());
    EXPECT_EQ(form.pictureClicks, 1);
}

} // namespace
