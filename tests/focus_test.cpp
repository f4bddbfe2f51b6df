// The keyboard focus, Space on the check box, the focus mark, and clicks.

#include "platform/controls/check_box.h"
#include "platform/paint/font.h"
#include "platform/controls/form.h"
#include "platform/controls/group_box.h"
#include "platform/controls/image_control.h"
#include "window/headless_game.h"

#include <gtest/gtest.h>

namespace {

using platform::InputEvent;

TEST(Focus, TheCheckBoxHoldsTheFocusFromTheStartAndSpaceToggles)
{
    // A fresh game starts unchecked with Timer1 off, so both changes below come from the first
    // Space.
    window::HeadlessGame game;
    EXPECT_EQ(game.form.focusedControl(), &game.form.CheckBox1);
    EXPECT_TRUE(game.form.CheckBox1.Focused());

    // type(' ') behaves as a whole press: the box toggles, while a lone typed(' ') event, as the
    // next test shows, reaches the key handler without toggling anything.
    game.type(' ');
    EXPECT_TRUE(game.form.CheckBox1.Checked());
    EXPECT_TRUE(game.form.Timer1.Enabled()) << "the key handler saw the Space first: the race started";
    game.type(' ');
    EXPECT_FALSE(game.form.CheckBox1.Checked());
}

TEST(Focus, SpaceTogglesOncePerPressOnReleaseWhileTheCheckBoxKeepsTheFocus)
{
    using K = InputEvent::Kind;
    // One press of the bar is split into three kinds of event: down, one character per
    // auto-repeat, and up. The key handler counts the characters; the check box needs the matching
    // down and up.
    const InputEvent space = InputEvent::typed(' ');
    const InputEvent down = InputEvent::of(K::SpaceDown);
    const InputEvent up = InputEvent::of(K::SpaceUp);
    const InputEvent next = InputEvent::of(K::FocusNext);
    const InputEvent prev = InputEvent::of(K::FocusPrev);
    const struct {
        const char* what;
        std::vector<InputEvent> events;
        // The state at the end, not whether a toggle happened: two presses toggle twice and so
        // finish at false.
        bool toggled;
        int spacesSeen; // by the key handler
    } cases[] = {
        {"a whole press", {down, space, up}, true, 1},
        {"held: every auto-repeated character, one toggle", {down, space, space, space, space, up}, true, 4},
        {"the toggle waits for the release", {down, space}, false, 1},
        {"the focus left before the release", {down, space, next, up}, false, 1},
        {"the focus left and came back", {down, space, next, prev, up}, false, 1},
        {"pressed on the panel, released on the check box", {next, down, space, prev, up}, false, 1},
        {"the window lost the activation meanwhile",
         {down, space, InputEvent::of(K::Deactivated), InputEvent::of(K::Activated), up},
         false,
         1},
        {"a release alone", {up}, false, 0},
        {"a space character without the bar (another layout's key)", {space}, false, 1},
        {"two presses", {down, space, up, down, space, up}, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because the check mark, the focus and a running race would
        // otherwise carry over into the next row.
        window::HeadlessGame game;
        int spaces = 0;
        // The init-capture copies the form's own handler before the assignment replaces it, so the
        // wrapper can still pass keys on. It counts before forwarding, since the handler takes the
        // key by reference and could change it.
        game.form.OnKeyPress = [&, handler = game.form.OnKeyPress](std::uint8_t& key) {
            spaces += key == ' ' ? 1 : 0;
            handler(key);
        };
        for (const InputEvent& event : c.events) {
            game.input(event);
        }
        EXPECT_EQ(game.form.CheckBox1.Checked(), c.toggled);
        EXPECT_EQ(spaces, c.spacesSeen);
        // Holds for rows that never toggle too: a single character starts the race, and the lone
        // release, with no character, leaves Timer1 off.
        EXPECT_EQ(game.form.Timer1.Enabled(), c.spacesSeen > 0) << "the first space starts the race";
    }
}

TEST(Focus, TheFocusMarkShowsOnlyWhileTheWindowIsActive)
{
    window::HeadlessGame game; // activated as it shows
    // Taken once, so that all the snapshots cover the same pixels and can be compared as plain
    // vectors.
    const platform::TRect box = game.form.CheckBox1.shownRect();
    // Copies the box's part of the current frame row by row; Right() and Bottom() are exclusive.
    // Each call reads the frame afresh, so a snapshot keeps what was shown at that moment.
    const auto pixels = [&] {
        std::vector<std::uint32_t> out;
        for (int y = box.Top; y < box.Bottom(); ++y) {
            for (int x = box.Left; x < box.Right(); ++x) {
                out.push_back(game.frame().at(x, y));
            }
        }
        return out;
    };
    // The reference for the last comparison: window active, box focused and unchecked. All three
    // must hold again before the pixels can match.
    const std::vector<std::uint32_t> marked = pixels();
    ASSERT_TRUE(game.form.CheckBox1.showsFocus());

    game.input(InputEvent::of(InputEvent::Kind::Deactivated));
    EXPECT_FALSE(game.form.CheckBox1.showsFocus());
    EXPECT_TRUE(game.form.CheckBox1.Focused()) << "the focus stays; only its mark goes";
    const std::vector<std::uint32_t> unmarked = pixels();
    EXPECT_NE(unmarked, marked);

    // The two moves cancel out, leaving the focus on the check box, so equal pixels mean that
    // regaining the focus in an inactive window draws no mark.
    game.input(InputEvent::of(InputEvent::Kind::FocusNext)); // moves while inactive
    game.input(InputEvent::of(InputEvent::Kind::FocusPrev));
    EXPECT_EQ(pixels(), unmarked);
    // This also checks the box, which changes its picture, so the mark is tested through
    // showsFocus() here and not by pixels.
    game.clickCheckBox(); // a click does not activate the window by itself
    EXPECT_FALSE(game.form.CheckBox1.showsFocus());

    game.input(InputEvent::of(InputEvent::Kind::Activated));
    EXPECT_TRUE(game.form.CheckBox1.showsFocus());
    game.clickCheckBox(); // back to unchecked, as at the start
    EXPECT_EQ(pixels(), marked);
}

TEST(Focus, ArrowsMoveTheFocusToThePanelWhereSpaceDoesNotToggle)
{
    window::HeadlessGame game;
    // With two controls to visit, either arrow swaps between them, wrapping at the ends: next goes
    // to the panel, next again back to the box, and prev does the same. The last step shows Tab
    // returning from the panel.
    const struct {
        InputEvent::Kind key;
        bool onCheckBox;
    } steps[] = {{InputEvent::Kind::FocusNext, false}, {InputEvent::Kind::FocusNext, true},
                 {InputEvent::Kind::FocusPrev, false}, {InputEvent::Kind::FocusPrev, true},
                 {InputEvent::Kind::FocusNext, false}, {InputEvent::Kind::Tab, true}};
    for (const auto& step : steps) {
        game.input(InputEvent::of(step.key));
        EXPECT_EQ(game.form.CheckBox1.Focused(), step.onCheckBox);
        // Read in each round because the toggles add up: steps two, four and six each flip the
        // box, so the expected value depends on the steps before.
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
    // The temporary game is gone after this statement; the rectangle is kept by value and used for
    // the games below, which relies on each new game placing Label3 alike.
    const platform::TRect novo = window::HeadlessGame().form.Label3.shownRect();
    // Two pixels in from the corner. The "inside" row releases at another point, x + 5, y + 3, so
    // press and release need not coincide as long as both fall within the label.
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
        // Without a running race Timer1 would already be off, and the "inside" row would pass even
        // if the click did nothing.
        game.type('6'); // starts a race
        ASSERT_TRUE(game.form.Timer1.Enabled());
        game.input(InputEvent::mouse(InputEvent::Kind::MouseDown, c.downX, c.downY));
        game.input(InputEvent::mouse(InputEvent::Kind::MouseUp, c.upX, c.upY));
        // A completed click shows as Timer1 switched off, hence the negation; in the other two
        // rows the race keeps running.
        EXPECT_EQ(!game.form.Timer1.Enabled(), c.newRace);
    }
}

// The form routes input over the controls' own properties, whatever the window: here two check
// boxes that are both tab stops, a panel the arrows visit, and a picture that takes clicks.
class TwoCheckBoxes final : public platform::TCustomForm {
public:
    TwoCheckBoxes() : TCustomForm("two", 200, 100, 0x808080)
    {
        // Focusable but not made a tab stop, which is what separates the arrows' route from Tab's
        // in the tests below.
        panel.CanFocus = true;
        for (platform::TCheckBox* box : {&first, &second}) {
            box->CanFocus = true;
            box->TabStop = true;
        }
        // The handler holds this, so the form must stay where it was built while the picture can
        // be clicked.
        picture.OnClick = [this] { ++pictureClicks; };
        // Later additions lie on top, so the picture has to come after the second box to cover it.
        addToPaintOrder(panel);
        addToPaintOrder(first);
        addToPaintOrder(second);
        addToPaintOrder(picture);
        // Comes after the flags are set; the focus is expected on the first box, not on the panel
        // added before it.
        selectFirst();
    }

    // Declared ahead of the boxes because members are initialised in declaration order and both
    // boxes are constructed with it.
    platform::Font font{platform::FontFace::Classic, 12};
    platform::TGroupBox panel{scene(), {0, 0, 200, 40}, 0x808080};
    platform::TCheckBox first{scene(), {0, 50, 80, 17}, "Um", font, 0xFFFFFF, 0x808080};
    platform::TCheckBox second{scene(), {100, 50, 80, 17}, "Dois", font, 0xFFFFFF, 0x808080};
    // Spans x 100 to 120 and y 45 to 75, while the second box spans x 100 to 180 and y 50 to 67. A
    // click at (110, 58) hits both, one at (150, 58) just the box.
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
    // Tab goes first, second, first, passing over the panel. FocusPrev then steps back to the
    // panel and wraps to the second box, FocusNext wraps forward to the panel, and Tab leaves it
    // for the first box.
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
    // The steps end on the first box, so a full press must toggle that one and leave the other
    // alone.
    form.dispatch(InputEvent::of(InputEvent::Kind::SpaceDown));
    form.dispatch(InputEvent::typed(' '));
    form.dispatch(InputEvent::of(InputEvent::Kind::SpaceUp));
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
    // The previous click had checked this box, so unchecked here means the click reached it and
    // toggled it back.
    EXPECT_FALSE(form.second.Checked());
    EXPECT_EQ(form.pictureClicks, 1);
}

} // namespace
