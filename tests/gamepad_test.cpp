// Game pads as the game meets them: SDL's virtual pads (no display needed) plugged in, pressed,
// pushed and pulled out, read by the backend's Gamepads on a virtual clock, and what they stand
// for handed to the whole game, whose key handler records what it receives.

#include "platform/sdl/gamepad.h"
#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::InputEvent;
using platform::sdl::Gamepads;
using platform::sdl::kPadLookIntervalNs;

constexpr std::int64_t kMs = 1'000'000;
constexpr Sint16 kDeadZone = platform::kPadStickDeadZone;
constexpr Sint16 kPush = platform::kPadStickPush;

// A pad as SDL's virtual joystick driver makes one: a game controller with every standard button
// and axis, mapped one to one.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void set(SDL_GameControllerButton button, bool down)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED), 0)
            << SDL_GetError();
    }
    void stick(Sint16 value)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, value), 0) << SDL_GetError();
    }
    void unplug()
    {
        if (joystick_ == nullptr) {
            return;
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id_) {
                EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
            }
        }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

struct Received {
    std::uint8_t character;
    std::int64_t ns;
};

// The backend's part around pads, on a virtual clock, without a window: it waits until Gamepads
// says (nothing comes through a window), pumps SDL when told, and hands the input to the game.
class PadRig : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); // only the virtual pads: no hidraw devices looked at
    }
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        pads = std::make_unique<Gamepads>();
        clock.ns = &nowNs;
        game.form.OnKeyPress = [this, handler = game.form.OnKeyPress](std::uint8_t& key) {
            received.push_back({key, nowNs});
            handler(key);
        };
    }
    void TearDown() override
    {
        pads.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Runs the wait and pump rounds until `endNs`; the last wait ends there.
    void runUntil(std::int64_t endNs)
    {
        for (int rounds = 0; rounds < 100'000; ++rounds) {
            const std::optional<std::int64_t> until = pads->wakeBy(std::nullopt);
            if (!until || *until > endNs) {
                nowNs = endNs;
                return;
            }
            nowNs = std::max(nowNs, *until);
            if (pads->woke(clock, false)) {
                pump();
            }
        }
        FAIL() << "the wait never reached " << endNs << " ns";
    }
    void runFor(std::int64_t ns) { runUntil(nowNs + ns); }

    // Input came through the window: SDL is pumped whatever the pads' schedule.
    void pump()
    {
        SDL_PumpEvents();
        std::deque<InputEvent> out;
        pads->pumped(out);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the backend's own share of the queue
        for (const InputEvent& event : out) {
            game.input(event);
        }
    }
    // A pad plugged in, and found by the next pump: the waiter's upkeep pumps at least once a
    // second while a race runs, and any input through the window pumps too.
    std::unique_ptr<VirtualPad> plugIn()
    {
        auto pad = std::make_unique<VirtualPad>();
        const std::size_t before = pads->openPads();
        EXPECT_TRUE(pads->woke(clock, true));
        pump();
        EXPECT_EQ(pads->openPads(), before + 1) << "the pad plugged in was not found by the next pump";
        return pad;
    }

    [[nodiscard]] std::string characters() const
    {
        std::string text;
        for (const Received& r : received) {
            text += static_cast<char>(r.character);
        }
        return text;
    }

    racetest::RaceGame race;
    window::HeadlessGame& game = race.game;
    std::unique_ptr<Gamepads> pads;
    std::int64_t nowNs = 0;
    // The loop's clock, to the nanosecond.
    struct : platform::Clock {
        const std::int64_t* ns = nullptr;
        [[nodiscard]] std::int64_t nowNs() const override { return *ns; }
    } clock;
    std::vector<Received> received;
};

TEST_F(PadRig, EachButtonReachesTheKeyHandlerAsTheCharacterItStandsFor)
{
    const struct {
        SDL_GameControllerButton button;
        const char* name;
        std::string received; // held for 550 ms: the steering and shifting repeat at 500 and 533 ms
        bool toggles;         // "Dificuldade"
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "A", "\r", false},
        {SDL_CONTROLLER_BUTTON_B, "B", "", false},
        {SDL_CONTROLLER_BUTTON_X, "X", "", true},
        {SDL_CONTROLLER_BUTTON_Y, "Y", "n", false},
        {SDL_CONTROLLER_BUTTON_START, "Start", "n", false},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left", "444", false},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right", "666", false},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up", "888", false},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down", "555", false},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "left shoulder", "555", false},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "right shoulder", "888", false},
        {SDL_CONTROLLER_BUTTON_BACK, "Back", "", false},
        {SDL_CONTROLLER_BUTTON_GUIDE, "Guide", "", false},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "left stick's click", "", false},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "right stick's click", "", false},
    };
    const auto pad = plugIn();
    for (const auto& c : cases) {
        received.clear();
        const bool checked = game.form.CheckBox1.Checked();
        pad->set(c.button, true);
        runFor(550 * kMs);
        pad->set(c.button, false);
        runFor(600 * kMs); // nothing repeats once let go
        EXPECT_EQ(characters(), c.received) << c.name;
        EXPECT_EQ(game.form.CheckBox1.Checked(), c.toggles ? !checked : checked) << c.name;
    }
}

TEST_F(PadRig, XIsAClickOnDificuldadeItTakesTheFocusAndNeverStartsARace)
{
    const auto pad = plugIn();
    game.input(InputEvent::of(InputEvent::Kind::FocusNext)); // the arrows move the focus to the panel
    ASSERT_EQ(game.form.focusedControl(), &game.form.GroupBox1);
    pad->set(SDL_CONTROLLER_BUTTON_X, true);
    runFor(10 * kMs);
    pad->set(SDL_CONTROLLER_BUTTON_X, false);
    runFor(10 * kMs);
    EXPECT_TRUE(game.form.CheckBox1.Checked());
    EXPECT_EQ(game.form.focusedControl(), &game.form.CheckBox1);
    EXPECT_FALSE(race.laneTimer(1).Enabled()) << "a click is no key: the race still waits";
    // Now Space toggles it again, as after a click.
    game.type(' ');
    EXPECT_FALSE(game.form.CheckBox1.Checked());
}

TEST_F(PadRig, APressReachesTheGameWithinTheLookIntervalWhateverElseTheLoopWaitsFor)
{
    const auto pad = plugIn();
    // With a pad open the wait never runs past the next look, however far the deadline is.
    const std::optional<std::int64_t> wakeBy = pads->wakeBy(nowNs + 60'000 * kMs);
    ASSERT_TRUE(wakeBy.has_value());
    EXPECT_LE(*wakeBy - nowNs, kPadLookIntervalNs);
    EXPECT_EQ(pads->wakeBy(nowNs + kMs), nowNs + kMs) << "an earlier deadline stays";
    for (const std::int64_t afterNs : {std::int64_t{1}, kPadLookIntervalNs / 2, 3 * kPadLookIntervalNs - 1}) {
        received.clear();
        const std::int64_t pressNs = nowNs + afterNs;
        runUntil(pressNs);
        pad->set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        runFor(2 * kPadLookIntervalNs);
        pad->set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        runFor(kPadLookIntervalNs);
        ASSERT_EQ(characters(), "6");
        EXPECT_LE(received.front().ns - pressNs, kPadLookIntervalNs) << "pressed at " << pressNs << " ns";
    }
}

TEST_F(PadRig, WithoutAPadTheWaitIsLeftAsItIs)
{
    for (const std::optional<std::int64_t> deadline :
         {std::optional<std::int64_t>{}, std::optional<std::int64_t>{7 * kMs},
          std::optional<std::int64_t>{60'000 * kMs}}) {
        EXPECT_EQ(pads->wakeBy(deadline), deadline);
    }
    nowNs = 10 * kMs;
    EXPECT_FALSE(pads->woke(clock, false)) << "no pad: nothing of its own to pump for";
    nowNs = 20 * kMs;
    EXPECT_TRUE(pads->woke(clock, true)) << "input came: SDL is pumped";

    // A pad pulled out leaves the wait as it was before it came.
    auto pad = plugIn();
    ASSERT_EQ(pads->wakeBy(std::nullopt), nowNs + kPadLookIntervalNs) << "a pad open: looked at every few ms";
    pad->unplug();
    runFor(kPadLookIntervalNs);
    EXPECT_EQ(pads->openPads(), 0U);
    EXPECT_EQ(pads->wakeBy(std::nullopt), std::nullopt);
}

TEST_F(PadRig, AHeldInputRepeatsAfterHalfASecondThenThirtyTimesASecond)
{
    const auto pad = plugIn();
    runFor(kMs);
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    runFor(kPadLookIntervalNs);
    ASSERT_EQ(characters(), "8");
    // The press counts from when the loop took it; a repeat 500 ms later, then one every 1/30 s,
    // each at its moment to the nanosecond (the wait is cut to it): 500, 533.3, 566.7, ... 1000.
    const std::int64_t pressedNs = received.front().ns;
    runUntil(pressedNs + 1000 * kMs);
    std::vector<std::int64_t> expected{pressedNs};
    for (std::int64_t k = 0; k <= 15; ++k) {
        expected.push_back(pressedNs + 500 * kMs + k * 1'000'000'000 / 30);
    }
    std::vector<std::int64_t> arrived;
    for (const Received& r : received) {
        arrived.push_back(r.ns);
    }
    EXPECT_EQ(arrived, expected);
    EXPECT_EQ(characters(), std::string(expected.size(), '8'));
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    runFor(kPadLookIntervalNs);
    const std::size_t whenLetGo = received.size();
    runFor(2000 * kMs);
    EXPECT_EQ(received.size(), whenLetGo) << "let go, it stops";
}

TEST_F(PadRig, OnlyTheInputPressedLastRepeatsAsOnAKeyboard)
{
    const auto pad = plugIn();
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    runFor(200 * kMs);
    pad->set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true); // the left still held
    runFor(580 * kMs);
    EXPECT_EQ(characters(), "48888") << "the shoulder repeats from 500 ms after its press (3 times by 580 ms); the "
                                        "D-pad no more";
    pad->set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    received.clear();
    runFor(2000 * kMs);
    EXPECT_EQ(characters(), "") << "the D-pad, still held, does not start again";
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
}

TEST_F(PadRig, RepeatsMissedWhileTheLoopWasBusyComeTogether)
{
    const auto pad = plugIn();
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    runFor(kPadLookIntervalNs);
    ASSERT_EQ(characters(), "6");
    // A handler kept the loop busy until 1/30 s past the first repeat's moment and a little more.
    nowNs = received.front().ns + 500 * kMs + 1'000'000'000 / 30 + kMs;
    ASSERT_TRUE(pads->woke(clock, false));
    pump();
    EXPECT_EQ(characters(), "666");
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
}

TEST_F(PadRig, ARepeatStopsWhenTheWindowLosesTheKeyboard)
{
    const auto pad = plugIn();
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    runFor(10 * kMs);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
    runFor(kPadLookIntervalNs);
    runFor(2000 * kMs);
    EXPECT_EQ(characters(), "4");
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
}

TEST_F(PadRig, TheStickSteersOncePerPushPastItsDeadZone)
{
    const struct {
        Sint16 value;
        const char* received;
        const char* why;
    } moves[] = {
        {kDeadZone - 1, "", "within the dead zone"},
        {kPush - 1, "", "not yet pushed"},
        {kPush, "6", "pushed right"},
        {32767, "", "further: the same push"},
        {kDeadZone + 1000, "", "eased back, not to rest: the same push"},
        {kPush, "", "pushed again without resting: the same push"},
        {kDeadZone - 1, "", "at rest"},
        {kPush + 100, "6", "a second push"},
        {-kPush, "4", "swung straight over to the left"},
        {-32768, "", "all the way: the same push"},
        {kDeadZone + 1000, "", "swung to the right, short of a push: it rests"},
        {20000, "6", "and on to a push"},
        {0, "", "let go"},
        {-(kPush - 1), "", "short of a push to the left"},
    };
    const auto pad = plugIn();
    for (const auto& move : moves) {
        received.clear();
        pad->stick(move.value);
        runFor(100 * kMs);
        EXPECT_EQ(characters(), move.received) << move.value << ": " << move.why;
    }
}

TEST_F(PadRig, TheStickHeldOverRepeatsAsTheDpadDoes)
{
    const auto pad = plugIn();
    pad->stick(-30000);
    runFor(kPadLookIntervalNs);
    received.clear();
    runFor(500 * kMs + 1'000'000'000 / 30);
    EXPECT_EQ(characters(), "44");
    pad->stick(0);
    received.clear();
    runFor(1000 * kMs);
    EXPECT_EQ(characters(), "");
}

TEST_F(PadRig, APadPluggedInMidRaceSteersAndOnePulledOutChangesNothingElse)
{
    race.startRace(racetest::kStillLanes);
    ASSERT_TRUE(race.laneTimer(1).Enabled());
    ASSERT_EQ(game.form.Piloto.Left(), 128);

    auto first = plugIn();
    first->set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    runFor(10 * kMs);
    first->set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    runFor(10 * kMs);
    EXPECT_EQ(game.form.Piloto.Left(), 160);

    // A second pad, and the first pulled out while it holds the stick over, repeating.
    auto second = plugIn();
    ASSERT_EQ(pads->openPads(), 2U);
    first->stick(-32768);
    runFor(520 * kMs);
    ASSERT_EQ(characters(), "a"
                            "6"
                            "44")
        << "the race's first key, the D-pad, the stick and its first repeat";
    const int left = game.form.Piloto.Left();
    const int velocidade = race.state().Velocidade;
    first->unplug();
    received.clear();
    runFor(2000 * kMs);
    EXPECT_EQ(characters(), "") << "no release, no repeat, nothing from a pad pulled out";
    EXPECT_EQ(pads->openPads(), 1U);
    EXPECT_EQ(game.form.Piloto.Left(), left);
    EXPECT_EQ(race.state().Velocidade, velocidade);
    EXPECT_TRUE(race.laneTimer(1).Enabled()) << "the race goes on";

    // The other pad plays on; then a third, plugged in where the first was.
    second->set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    runFor(10 * kMs);
    second->set(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    auto third = plugIn();
    third->set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    runFor(10 * kMs);
    third->set(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    runFor(10 * kMs);
    EXPECT_EQ(characters(), "88");
    EXPECT_EQ(race.state().Velocidade, 15);
}

TEST_F(PadRig, APadPluggedInBeforeTheGameStartedIsOpenedOnce)
{
    // SDL announces a pad that was there when its game controller support started twice.
    TearDown();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pads = std::make_unique<Gamepads>();
    ASSERT_TRUE(pads->woke(clock, true));
    pump();
    EXPECT_EQ(pads->openPads(), 1U);
    pad->set(SDL_CONTROLLER_BUTTON_A, true);
    runFor(10 * kMs);
    EXPECT_EQ(characters(), "\r");
    pad.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

} // namespace
