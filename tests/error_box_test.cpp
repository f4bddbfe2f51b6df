// A refused timer inside a race handler: the error box, and the game going on.

#include "platform/base/platform_error.h"
#include "window/headless_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The speed check and the caption check bracket the point where the handler ends: the key adds 5
// to the speed before it asks for the refused timer, and would have changed the caption after it.
TEST(RefusedTimer, EndsTheHandlerShowsTheBoxAndTheRaceGoesOn)
{
    window::HeadlessGame game;
    game.type('x'); // the race starts
    game.wait(200);
    // Read after 200 ms of racing and before the refusal, so a later difference comes from the '8'
    // handler.
    const int velocidade = game.form.state().Velocidade;
    const std::string caption = game.form.Label2.Caption();

    // The refusal is not lifted again in this test, so the track timer stays stopped through the
    // wait below.
    game.timers.setRefusesNewTimers(true);
    game.type('8'); // shifting up gives the track timer a new interval: refused
    // An assertion that stops the test, because the next lines index the first error and an empty
    // list has none.
    ASSERT_EQ(game.backend.errors().size(), 1u);
    EXPECT_EQ(game.backend.errors()[0].first, "Brivona v1.0");
    EXPECT_EQ(game.backend.errors()[0].second, "Not enough timers available.");
    EXPECT_EQ(game.form.state().Velocidade, velocidade + 5) << "what ran before the error stays done";
    EXPECT_EQ(game.form.Label2.Caption(), caption) << "the rest of the handler did not run";

    // The lane timers that were running keep running; the refused track timer does not tick.
    const int percurso = game.form.state().Percurso;
    std::array<int, 7> tops{};
    for (std::size_t lane = 0; lane < tops.size(); ++lane) {
        tops[lane] = game.form.cars()[lane]->Top();
    }
    game.wait(500);
    EXPECT_EQ(game.form.state().Percurso, percurso);
    int moved = 0;
    for (std::size_t lane = 0; lane < tops.size(); ++lane) {
        // Counts lanes whose Top differs from the snapshot. Above zero is enough here, as a lane
        // may have drawn an interval that does not tick.
        moved += game.form.cars()[lane]->Top() != tops[lane] ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
}

} // namespace

namespace {

using platform::InputEvent;

// A race with the error box up over it: the refused track timer raised it while shifting up.
struct BoxOverRace {
    // Leaves one box up and one entry in the backend's errors, which the tests' counts start from.
    // Lifting the refusal lets tests start timers of their own afterwards.
    BoxOverRace()
    {
        game.type('x');
        game.wait(200);
        game.timers.setRefusesNewTimers(true);
        game.type('8');
        game.timers.setRefusesNewTimers(false); // only that one timer was refused
    }
    window::HeadlessGame game;
};

TEST(ErrorBox, IsAWindowOfItsOwnWithTheTitleTheMessageAndAnOkButton)
{
    BoxOverRace race;
    // A null pointer here means that no box is up; the assertion comes before the box and its
    // frame are dereferenced.
    const platform::ErrorBox* box = race.game.application.errorBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "Brivona v1.0");
    EXPECT_EQ(box->Text(), "Not enough timers available.");
    const platform::Framebuffer& frame = *race.game.application.errorBoxFrame();
    EXPECT_EQ(frame.width(), box->scene().clientRect().Width);
    EXPECT_GT(race.game.backend.errorBoxPresentedAreas(), 0u);

    // The classic face, the stop sign's red, the message's and the button's black.
    std::map<std::uint32_t, int> colours;
    // Counts the pixels of each colour. A colour that is absent reads as 0 from the map and fails
    // its check; the lower bounds leave room for small changes in how the text is drawn.
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            ++colours[frame.rgbAt(x, y)];
        }
    }
    EXPECT_GT(colours[0xC0C0C0], frame.width() * frame.height() / 2);
    EXPECT_GT(colours[0xFF0000], 300) << "the stop sign";
    EXPECT_GT(colours[0x000000], 150) << "text and the button's frame";
    const platform::TRect ok = box->okButtonRect();
    EXPECT_EQ(ok.Width, 75);
    EXPECT_EQ(ok.Height, 23);
    EXPECT_EQ(frame.rgbAt(ok.Left, ok.Top), 0x000000u) << "the default button's black frame";
    EXPECT_GE(ok.Top, 43) << "below the icon";
    // Compares doubled positions to avoid halves. A 75 wide button cannot sit exactly in the
    // middle of an even width: at 62 in a frame of 200, 62 * 2 + 75 is 199, off by the one that is
    // allowed.
    EXPECT_LE(std::abs(ok.Left * 2 + ok.Width - frame.width()), 1) << "centred";
}

TEST(ErrorBox, ClosesWithEnterEscSpaceOrAClickOnOk)
{
    // The centre of OK, moved sideways by dx. With a width of 75 the centre is 37 from the left,
    // so a dx of 60 lands at 97, 22 pixels past the right edge and still level with the button.
    const auto onOk = [](const platform::ErrorBox& box, int dx) {
        const platform::TRect ok = box.okButtonRect();
        return std::pair{ok.Left + ok.Width / 2 + dx, ok.Top + ok.Height / 2};
    };
    using K = InputEvent::Kind;
    // The Space cases pin down that a press and its release must both reach the box with no
    // deactivation between them; the space character typed along with the press does not close it.
    const struct {
        const char* what;
        std::vector<InputEvent> events; // mouse events are placed on OK, or `outside` it
        bool closes;
        bool outside;
    } cases[] = {
        {"Enter", {InputEvent::typed(13)}, true, false},
        {"Esc", {InputEvent::typed(27)}, true, false},
        {"Space pressed and released", {InputEvent::of(K::SpaceDown), InputEvent::of(K::SpaceUp)}, true, false},
        {"Space pressed only", {InputEvent::of(K::SpaceDown), InputEvent::typed(' ')}, false, false},
        {"the release of a Space pressed before the box came", {InputEvent::of(K::SpaceUp)}, false, false},
        {"Space pressed, the box deactivated, Space released once it is back",
         {InputEvent::of(K::SpaceDown), InputEvent::of(K::Deactivated), InputEvent::of(K::Activated),
          InputEvent::of(K::SpaceUp)},
         false,
         false},
        {"a click on OK", {InputEvent::mouse(K::MouseDown, 0, 0), InputEvent::mouse(K::MouseUp, 0, 0)}, true, false},
        {"a click beside OK",
         {InputEvent::mouse(K::MouseDown, 0, 0), InputEvent::mouse(K::MouseUp, 0, 0)},
         false,
         true},
        {"another key", {InputEvent::typed('x'), InputEvent::typed('n')}, false, false},
        {"the window manager's close", {InputEvent::of(K::Close)}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh race for each case, since a case may close the box or leave a Space half
        // pressed.
        BoxOverRace race;
        const auto [x, y] = onOk(*race.game.application.errorBox(), c.outside ? 60 : 0);
        // Taken by copy, because the table is const and the mouse events in it hold 0,0 until the
        // real position is filled in.
        for (InputEvent event : c.events) {
            if (event.kind == K::MouseDown || event.kind == K::MouseUp) {
                event.x = x;
                event.y = y;
            }
            // forErrorBox() addresses the event to the box's window; without it the same event
            // would go to the main window.
            race.game.input(event.forErrorBox());
        }
        EXPECT_EQ(race.game.application.errorBox() == nullptr, c.closes);
        EXPECT_EQ(race.game.backend.errorBoxesClosed(), c.closes ? 1u : 0u);
        // Matters most for the window manager's close, which addressed to the box must end the box
        // and not the program.
        EXPECT_FALSE(race.game.application.closed()) << "the game goes on";
    }
}

TEST(ErrorBox, TheMainWindowTakesNoInputWhileItIsUpButKeepsTickingAndRepainting)
{
    BoxOverRace race;
    window::HeadlessGame& game = race.game;
    const int pontuacao = game.form.state().Pontuacao;
    const std::size_t presented = game.backend.presentedAreas();
    std::array<int, 7> tops{};
    for (std::size_t lane = 0; lane < tops.size(); ++lane) {
        tops[lane] = game.form.cars()[lane]->Top();
    }

    game.clickNovo(); // a click on the main window goes nowhere
    // Nor does one where OK lies within the box: a click is not typing, which alone reaches the box.
    const platform::TRect ok = game.application.errorBox()->okButtonRect();
    for (const InputEvent::Kind kind : {InputEvent::Kind::MouseDown, InputEvent::Kind::MouseUp}) {
        // The coordinates are the box's own, but the event is sent without forErrorBox(), so it
        // counts as a click on the main window.
        game.input(InputEvent::mouse(kind, ok.Left + ok.Width / 2, ok.Top + ok.Height / 2));
    }
    ASSERT_NE(game.application.errorBox(), nullptr) << "a click on the main window closed the box";
    game.type('n'); // typed into the main window (no window manager moved the keyboard): the box's
    game.type('6');
    EXPECT_TRUE(game.form.Timer1.Enabled()) << "no new race";
    // Neither 'x' nor '8' moves the pilot, so 128 is still the place it had when the box came up.
    EXPECT_EQ(game.form.Piloto.Left(), 128) << "no steering";

    // The wait must be long enough for each running lane timer to tick at least once, or the count
    // of moved lanes falls short of the count of running timers.
    game.wait(300);
    int moved = 0;
    for (std::size_t lane = 0; lane < tops.size(); ++lane) {
        moved += game.form.cars()[lane]->Top() != tops[lane] ? 1 : 0;
    }
    const std::array<const platform::TTimer*, 7> laneTimers{&game.form.Timer1, &game.form.Timer2, &game.form.Timer3,
                                                            &game.form.Timer4, &game.form.Timer5, &game.form.Timer6,
                                                            &game.form.Timer7};
    const auto ticking = std::ranges::count_if(laneTimers, [](const platform::TTimer* t) { return t->running(); });
    EXPECT_GE(ticking, 5) << "seed 1 gives one lane the interval 0, which never ticks";
    EXPECT_EQ(moved, ticking) << "the lane timers tick beneath the box";
    EXPECT_GT(game.backend.presentedAreas(), presented) << "the main window repaints beneath it";
    game.wait(3000);
    EXPECT_GT(game.form.state().Pontuacao, pontuacao) << "and the passing cars score";

    // Carriage return is character 13, the Enter of the table above, here without forErrorBox().
    game.type('\r'); // typed into the main window, it reaches the box
    // Must hold before 'n' is typed: with the box still up the key would go to the box and Timer1
    // would stay enabled.
    ASSERT_EQ(game.application.errorBox(), nullptr);
    game.type('n');
    EXPECT_FALSE(game.form.Timer1.Enabled()) << "input reaches the main window again: a new race";
}

TEST(ErrorBox, ErrorsRaisedWhileOneIsUpFollowOneAfterAnother)
{
    BoxOverRace race;
    window::HeadlessGame& game = race.game;
    // A timer of the window's that raises at every tick, with the box up.
    int raised = 0;
    // Declared after the race, so it is destroyed before the timer service it was made with.
    platform::TTimer failing(game.timers, "failing");
    failing.SetInterval(100);
    failing.SetOnTimer([&] { throw platform::PlatformError("failure " + std::to_string(++raised)); });
    failing.SetEnabled(true);
    // Ticks at 100, 200 and 300 ms; the 50 ms left over keep the count at three without landing on
    // a fourth tick.
    game.wait(350);
    failing.SetEnabled(false);
    ASSERT_EQ(raised, 3);
    ASSERT_EQ(game.backend.errors().size(), 1u) << "one box at a time";

    std::vector<std::string> shown;
    // Closing a box brings up the next waiting error at once, so the loop runs until the queue is
    // empty. The limit inside ends the test if Esc ever failed to close a box.
    while (const platform::ErrorBox* box = game.application.errorBox()) {
        shown.push_back(box->Text());
        game.input(InputEvent::typed(27).forErrorBox());
        ASSERT_LE(shown.size(), 4u);
    }
    // The texts come in the order raised. The failures were thrown without a full stop, and the
    // box shows them with one.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Not enough timers available.", "failure 1.", "failure 2.", "failure 3."}));
    EXPECT_EQ(game.backend.errors().size(), 4u);
}

TEST(ErrorBox, ItsOkButtonShowsTheFocusMarkWhileItsWindowIsActive)
{
    BoxOverRace race;
    // Counts black pixels along one row, 4 below the button's top and 4 in from both sides, which
    // keeps clear of the black frame. It fetches the frame and the box anew on each call, so it
    // sees the repaint made by the last event.
    const auto markPixels = [&] {
        const platform::Framebuffer& frame = *race.game.application.errorBoxFrame();
        const platform::TRect ok = race.game.application.errorBox()->okButtonRect();
        int black = 0;
        for (int x = ok.Left + 4; x < ok.Right() - 4; ++x) {
            black += frame.rgbAt(x, ok.Top + 4) == 0 ? 1 : 0;
        }
        return black;
    };
    // No Activated event has been sent yet, so the box starts without the mark.
    EXPECT_EQ(markPixels(), 0);
    race.game.input(InputEvent::of(InputEvent::Kind::Activated).forErrorBox());
    EXPECT_GT(markPixels(), 20);
    race.game.input(InputEvent::of(InputEvent::Kind::Deactivated).forErrorBox());
    EXPECT_EQ(markPixels(), 0);
}

} // namespace
