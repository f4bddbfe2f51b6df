// The keyboard: the first key starts a race and does nothing else; then 4 and 6 steer, 8 and 5
// shift, n and N start a new race, and every key keeps the speed floor, the track's pace and the
// gear caption in step. A crash freezes every key but n and N.

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using racetest::kFirstGear;
using racetest::kStillLanes;

// The order matters: keyCaseName turns a phase into an index into its own list of names, so a
// phase added or moved here has to be added or moved there too.
enum class Phase { Waiting, Racing, Crashed, Finished };

enum class Effect {
    StartsRace, // lane intervals drawn, all eight timers on, speed 5, nothing else
    NewRace,
    Drives, // steering and shifting, then the floor, the track's pace and the caption
    Nothing,
};

// One row of the key table. Rows whose effect is not Drives can stop after the effect, because the
// remaining fields are read only in the Drives branch of the test.
struct KeyCase {
    Phase phase;
    std::uint8_t key;
    Effect effect;
    // For Drives: what the key leaves.
    int left = 0;
    int velocidade = 0;
    std::string caption{};
    std::uint32_t trackInterval = 0;
};

// What a key may change.
struct Controls {
    int left;
    int velocidade;
    std::string caption;
    std::uint32_t trackInterval;
    bool trackEnabled;
    std::array<bool, 7> lanesEnabled;
    bool trophy;
    int percurso;
    // The comparison covers every member, so a member added here is at once part of what a key
    // with Effect::Nothing must leave alone.
    bool operator==(const Controls&) const = default;
};

// The seven values all differ, so an interval given to the wrong lane shows up as a mismatch.
constexpr std::array<std::uint32_t, 7> kStartDraws{0, 99, 1, 50, 4, 5, 6};

class KeyInPhaseTest : public ::testing::TestWithParam<KeyCase>, protected racetest::RaceGame {
protected:
    // Brings a fresh game into the given phase. A failed ASSERT returns only from this function,
    // so the caller has to wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void enter(Phase phase)
    {
        switch (phase) {
        case Phase::Waiting: // after a race in "Super Turbo": the track's pace is 42
            startNewRace(kStillLanes);
            // Speed 40 sets the track interval to 40 + 2 = 42, and that interval outlives
            // clickNovo. The StartsRace branch relies on the leftover 42.
            ASSERT_NO_FATAL_FAILURE(shiftUpTo(40));
            game.clickNovo();
            break;
        case Phase::Racing:
            startNewRace(kStillLanes);
            ASSERT_NO_FATAL_FAILURE(shiftUpTo(20));
            break;
        case Phase::Crashed: // car 4 falls onto the player
            startNewRace(racetest::onlyLane(4, 10));
            ASSERT_NO_FATAL_FAILURE(shiftUpTo(20));
            // Lane 4's own timer going off is the sign that the crash has happened.
            ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !laneTimer(4).Enabled(); }, 1000));
            break;
        case Phase::Finished: // a race in second gear, played to the trophy
            startNewRace(kStillLanes);
            ASSERT_NO_FATAL_FAILURE(shiftUpTo(10));
            ASSERT_NO_FATAL_FAILURE(playTrackToItsEnd());
            ASSERT_TRUE(form.Trofel.Visible());
            break;
        }
    }

    [[nodiscard]] Controls controls()
    {
        // The values follow the declaration order of Controls. The empty braces stand for
        // lanesEnabled, which the loop below fills in.
        Controls seen{form.Piloto.Left(),     state().Velocidade,    form.Label2.Caption(),
                      form.Timer8.Interval(), form.Timer8.Enabled(), {},
                      form.Trofel.Visible(),  state().Percurso};
        for (int lane = 1; lane <= 7; ++lane) {
            // Lanes count from 1 and the array from 0.
            seen.lanesEnabled[static_cast<std::size_t>(lane - 1)] = laneTimer(lane).Enabled();
        }
        return seen;
    }
};

TEST_P(KeyInPhaseTest, DoesWhatThePhaseAllows)
{
    const KeyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(c.phase));
    // Taken after the phase is reached and before the key, so any difference seen later comes from
    // the key alone.
    const Controls before = controls();
    if (c.effect == Effect::StartsRace) {
        // Queued only now, so that nothing enter() does can use up draws meant for the key under
        // test.
        for (const std::uint32_t draw : kStartDraws) {
            game.random.queueDraw(draw);
        }
    }

    game.type(c.key);

    const Controls after = controls();
    switch (c.effect) {
    case Effect::StartsRace:
        for (int lane = 1; lane <= 7; ++lane) {
            EXPECT_EQ(laneTimer(lane).Interval(), kStartDraws[static_cast<std::size_t>(lane - 1)]) << lane;
        }
        // None of the seven queued draws may be left over once the lanes have their intervals.
        EXPECT_EQ(game.random.queuedDraws(), 0u);
        EXPECT_EQ(after.lanesEnabled, (std::array<bool, 7>{true, true, true, true, true, true, true}));
        EXPECT_TRUE(after.trackEnabled);
        EXPECT_EQ(after.velocidade, 5);
        // Still the pace of the previous race. If the starting key also set the pace, speed 5
        // would give 5 + 2 = 7 here.
        EXPECT_EQ(after.trackInterval, 42u);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.caption, before.caption);
        break;
    case Effect::NewRace:
        for (const platform::TTimer* timer : form.timers()) {
            EXPECT_FALSE(timer->Enabled()) << timer->Name();
        }
        EXPECT_EQ(after.velocidade, 5);
        EXPECT_EQ(after.caption, kFirstGear);
        EXPECT_EQ(after.percurso, 0);
        EXPECT_FALSE(after.trophy);
        // A new race leaves the player in the lane where the key found him.
        EXPECT_EQ(after.left, before.left);
        break;
    case Effect::Drives:
        EXPECT_EQ(after.left, c.left);
        EXPECT_EQ(after.velocidade, c.velocidade);
        EXPECT_EQ(after.caption, c.caption);
        EXPECT_EQ(after.trackInterval, c.trackInterval);
        EXPECT_EQ(after.trackEnabled, before.trackEnabled); // the finished track stays stopped
        EXPECT_EQ(after.lanesEnabled, before.lanesEnabled);
        EXPECT_EQ(after.trophy, before.trophy);
        break;
    case Effect::Nothing:
        EXPECT_EQ(after, before);
        break;
    }
}

// Builds 36 cases, nine keys in each of four phases. The racing rows are written out by hand
// because nearly every key there has its own result.
std::vector<KeyCase> keyCases()
{
    const std::array<std::uint8_t, 9> keys{'a', 'n', 'N', '4', '6', '8', '5', ' ', 13};
    std::vector<KeyCase> cases;
    for (const std::uint8_t key : keys) {
        cases.push_back({Phase::Waiting, key, Effect::StartsRace});
    }
    // A hex escape takes in every hex digit that follows it. The space ends it here, so a caption
    // with a digit or a letter from A to F right after \xB0 would need a split literal.
    const std::string fourth = "4\xB0 Marcha";
    // These rows start from left 128 and speed 20. Steering moves 32 to either side, 8 adds 5 and
    // 5 takes off 10, and the interval is the resulting speed plus 2: 25 gives 27, 10 gives 12.
    cases.insert(cases.end(), {
                                  {Phase::Racing, 'a', Effect::Drives, 128, 20, fourth, 22},
                                  {Phase::Racing, 'n', Effect::NewRace},
                                  {Phase::Racing, 'N', Effect::NewRace},
                                  {Phase::Racing, '4', Effect::Drives, 96, 20, fourth, 22},
                                  {Phase::Racing, '6', Effect::Drives, 160, 20, fourth, 22},
                                  {Phase::Racing, '8', Effect::Drives, 128, 25, "5\xB0 Marcha", 27},
                                  {Phase::Racing, '5', Effect::Drives, 128, 10, "2\xB0 Marcha", 12},
                                  {Phase::Racing, ' ', Effect::Drives, 128, 20, fourth, 22},
                                  {Phase::Racing, 13, Effect::Drives, 128, 20, fourth, 22},
                              });
    for (const std::uint8_t key : keys) {
        const bool newRace = key == 'n' || key == 'N';
        cases.push_back({Phase::Crashed, key, newRace ? Effect::NewRace : Effect::Nothing});
    }
    // After the finish every key ends in first gear: 8 gives -25 and 5 is refused, then the floor.
    for (const std::uint8_t key : keys) {
        const bool newRace = key == 'n' || key == 'N';
        // Steering still works after the finish, one step of 32 from 128.
        const int left = key == '4' ? 96 : key == '6' ? 160 : 128;
        // The floor of 5 gives the interval 5 + 2 = 7. In the n and N rows the last four values
        // are filled in but not read.
        cases.push_back({Phase::Finished, key, newRace ? Effect::NewRace : Effect::Drives, left, 5, kFirstGear, 7});
    }
    return cases;
}

// GoogleTest wants unique names made of letters, digits and underscores, so space and Enter are
// spelled out and any other key falls back to its number: 27 would become "Key27". The letters
// keep their case, which keeps n and N apart.
std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& info)
{
    const std::array<const char*, 4> phases{"Waiting", "Racing", "Crashed", "Finished"};
    const std::uint8_t key = info.param.key;
    const bool plain = (key >= '0' && key <= '9') || (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
    const std::string keyName = plain        ? std::string(1, static_cast<char>(key))
                                : key == ' ' ? "Space"
                                : key == 13  ? "Enter"
                                             : "Key" + std::to_string(key);
    return std::string(phases[static_cast<std::size_t>(info.param.phase)]) + "_" + keyName;
}

INSTANTIATE_TEST_SUITE_P(Phases, KeyInPhaseTest, ::testing::ValuesIn(keyCases()), keyCaseName);

// A single key press taking the speed from one value to another, with the caption that goes with
// the new speed.
struct Shift {
    int from;
    std::uint8_t key;
    int to;
    std::string caption;
};

class ShiftTest : public ::testing::TestWithParam<Shift>, protected racetest::RaceGame {};

TEST_P(ShiftTest, SetsSpeedCaptionAndTrackPace)
{
    const Shift& s = GetParam();
    startNewRace(kStillLanes);
    ASSERT_NO_FATAL_FAILURE(shiftUpTo(s.from));

    game.type(s.key);

    EXPECT_EQ(state().Velocidade, s.to);
    EXPECT_EQ(form.Label2.Caption(), s.caption);
    // The track interval follows the speed with a fixed offset of 2, from 7 at speed 5 up to 42 at
    // speed 40.
    EXPECT_EQ(form.Timer8.Interval(), static_cast<std::uint32_t>(s.to + 2));
}

// Both keys are tried at every speed from 5 to 40. Up adds 5 and stops at 40; down takes off 10
// but ends no lower than 5, so 15 and 10 both end in first gear.
INSTANTIATE_TEST_SUITE_P(Gears, ShiftTest,
                         ::testing::Values(Shift{5, '8', 10, "2\xB0 Marcha"}, Shift{10, '8', 15, "3\xB0 Marcha"},
                                           Shift{15, '8', 20, "4\xB0 Marcha"}, Shift{20, '8', 25, "5\xB0 Marcha"},
                                           Shift{25, '8', 30, "6\xB0 Marcha"}, Shift{30, '8', 35, "Turbo"},
                                           Shift{35, '8', 40, "Super Turbo"}, Shift{40, '8', 40, "Super Turbo"},
                                           Shift{40, '5', 30, "6\xB0 Marcha"}, Shift{35, '5', 25, "5\xB0 Marcha"},
                                           Shift{30, '5', 20, "4\xB0 Marcha"}, Shift{25, '5', 15, "3\xB0 Marcha"},
                                           Shift{20, '5', 10, "2\xB0 Marcha"}, Shift{15, '5', 5, kFirstGear},
                                           Shift{10, '5', 5, kFirstGear}, Shift{5, '5', 5, kFirstGear}),
                         [](const ::testing::TestParamInfo<Shift>& info) {
                             // The suffix tells the direction where the gear stays the same, as
                             // with 8 at speed 40 and 5 at speed 5.
                             return racetest::gearName(info.param.from) + "To" + racetest::gearName(info.param.to) +
                                    (info.param.key == '8' ? "_Up" : "_Down");
                         });

TEST(Steering, StaysOnTheSevenLanes)
{
    racetest::RaceGame race;
    race.startNewRace(kStillLanes);
    // The lanes lie 32 apart from 32 to 224, and the player starts in the middle at 128. The
    // repeated 32 and 224 are presses against the edge. The press back after each moves a full
    // step, so a refused press leaves nothing behind.
    const std::vector<std::pair<std::uint8_t, int>> presses{{'4', 96},  {'4', 64},  {'4', 32},  {'4', 32},
                                                            {'6', 64},  {'6', 96},  {'6', 128}, {'6', 160},
                                                            {'6', 192}, {'6', 224}, {'6', 224}, {'4', 192}};
    for (const auto& [key, left] : presses) {
        race.game.type(key);
        EXPECT_EQ(race.form.Piloto.Left(), left);
    }
}

// The race start reseeds from the clock, then draws one interval per lane in lane order.
TEST(RaceStart, DrawsTheLaneIntervalsFromAFreshSeed)
{
    racetest::RaceGame race;
    race.game.wait(1234);
    // A known seed that the start has to replace. Without the reseeding, the intervals would come
    // from the sequence of 99 and not match those expected below.
    race.game.random.setSeed(99);

    race.game.type('x');

    platform::VirtualClock clock;
    // With its clock at the same time as the game's, the second generator gets the same seed from
    // Randomize.
    clock.set(race.game.clock.nowMs());
    platform::RandomService expected{clock};
    expected.Randomize();
    for (int lane = 1; lane <= 7; ++lane) {
        // Each call moves the sequence on, so there must be exactly one draw per lane, in this
        // order.
        EXPECT_EQ(race.laneTimer(lane).Interval(), expected.Random(100)) << lane;
    }
}

// Setting the track's interval to the value it has keeps its countdown; a new value restarts it.
TEST(TrackPace, RestartsOnlyWhenTheIntervalChanges)
{
    racetest::RaceGame race;
    race.startNewRace(kStillLanes);
    race.game.type('8'); // interval 12: next track tick 12 ms from now
    race.game.wait(12);
    const int percurso = race.state().Percurso;
    ASSERT_EQ(percurso, 1);

    race.game.wait(6);
    // This is 6 ms into a countdown of 12. A restart would put the next tick 12 ms away, and the
    // check after the next wait would still see the old count.
    race.game.type('a'); // same interval: the tick still comes 6 ms later
    race.game.wait(6);
    EXPECT_EQ(race.state().Percurso, percurso + 1);

    race.game.wait(6);
    race.game.type('8'); // interval 17, counted from this key
    // The old countdown would have run out now, 12 ms after the last tick. The unchanged count
    // shows that it was dropped.
    race.game.wait(6);
    EXPECT_EQ(race.state().Percurso, percurso + 1);
    // Now 6 + 10 = 16 ms after the key, one short of the interval, so the last single millisecond
    // pins the tick to exactly 17.
    race.game.wait(10);
    EXPECT_EQ(race.state().Percurso, percurso + 1);
    race.game.wait(1);
    EXPECT_EQ(race.state().Percurso, percurso + 2);
}

} // namespace
