// A wait over a settled race (the track stopped, the cars climbing above the collision zone) is
// taken at once by brivona-replay: the fast-forward must leave the game exactly as the ticks one
// by one do, and must not start while a tick could still crash, score, draw or change a timer.

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using racetest::RaceGame;

struct SettledCase {
    const char* name;
    std::function<void(RaceGame&)> play; // brings the race to where the long wait begins
    std::int64_t waitMs;
    bool settles; // whether the race settles within the wait, so that ticks are skipped
};

// Everything a later dump, shot or tick could tell apart.
struct Snapshot {
    std::int64_t now;
    std::vector<std::int64_t> numbers; // the race's state, every car and every timer
    std::vector<std::uint32_t> pixels;
};

Snapshot snapshot(RaceGame& race)
{
    Snapshot shot{race.game.clock.nowMs(), {}, {}};
    const race::RaceState& state = race.state();
    shot.numbers = {
        state.Velocidade,        state.Pontuacao,        state.Percurso,          state.Voltas,
        race.form.Piloto.Left(), race.form.Pista1.Top(), race.form.Largada.Top(), race.form.Largada.Visible()};
    for (const platform::TImage* car : race.form.cars()) {
        shot.numbers.insert(shot.numbers.end(), {car->Top(), car->Visible()});
    }
    for (const platform::TTimer* timer : race.form.timers()) {
        shot.numbers.insert(shot.numbers.end(), {timer->Enabled(), timer->Interval(), timer->running(),
                                                 timer->running() ? timer->nextDue() : -1});
    }
    const platform::Framebuffer& frame = race.game.frame();
    shot.pixels.assign(frame.data(), frame.data() + static_cast<std::size_t>(frame.width()) * frame.height());
    return shot;
}

const std::array<std::uint32_t, race::kLaneCount> kTrailingLane{20, 0, 0, 20, 0, 0, 0};

const SettledCase kCases[] = {
    // Lane 4 crashes into the player at 1080 ms; lane 1 was level with it and climbs on.
    {"CrashWithALaneClimbingOn", [](RaceGame& race) { race.startRace(kTrailingLane); }, 3'000'000, true},
    // Every lane runs and respawns from the generator until the crash.
    {"CrashAmidTraffic",
     [](RaceGame& race) {
         race.startRace({13, 27, 10, 31, 11, 45, 19});
         race.shiftUpTo(15);
     },
     2'000'000, true},
    // The finish: Velocidade -30 with every lane still running, the player's own lane included.
    {"TheFinish",
     [](RaceGame& race) {
         race.startRace({30, 41, 52, 0, 63, 74, 85});
         race.playTrackToItsEnd();
     },
     2'000'000, true},
    // A key after the finish sets the cars falling again with no track to stop them: never settled.
    {"TrafficAfterTheFinish",
     [](RaceGame& race) {
         race.startRace({30, 41, 52, 0, 63, 74, 85});
         race.playTrackToItsEnd();
         race.game.type('8');
     },
     200'000, false},
    // A race that has not started has no timer running: nothing to skip either way.
    {"BeforeTheStart", [](RaceGame&) {}, 5'000'000, true},
};

class SettledRaceTest : public testing::TestWithParam<SettledCase> {};

TEST_P(SettledRaceTest, FastForwardEndsAsTheTicksDo)
{
    const SettledCase& row = GetParam();
    RaceGame ticked;
    RaceGame skipped;
    ASSERT_NO_FATAL_FAILURE(row.play(ticked));
    ASSERT_NO_FATAL_FAILURE(row.play(skipped));
    std::int64_t tickedCount = 0;
    std::int64_t skippedCount = 0;
    ticked.game.timers.setDueTickObserver([&](const platform::TTimer&, std::int64_t) { ++tickedCount; });
    skipped.game.timers.setDueTickObserver([&](const platform::TTimer&, std::int64_t) { ++skippedCount; });

    ticked.game.wait(row.waitMs);
    skipped.game.waitFastForwardingSettled(row.waitMs);

    const Snapshot expected = snapshot(ticked);
    const Snapshot actual = snapshot(skipped);
    EXPECT_EQ(actual.now, expected.now);
    EXPECT_EQ(actual.numbers, expected.numbers);
    EXPECT_TRUE(actual.pixels == expected.pixels) << "the frames differ";
    EXPECT_EQ(skipped.form.raceLogic().settled(), row.settles);
    if (row.settles && tickedCount > 0) {
        EXPECT_LT(skippedCount * 100, tickedCount) << "the settled ticks were run one by one";
    } else {
        EXPECT_EQ(skippedCount, tickedCount);
    }

    // The schedules agree too: a new race started on both runs the same way.
    for (RaceGame* race : {&ticked, &skipped}) {
        race->game.clickNovo();
        race->startRace({17, 23, 0, 29, 0, 37, 41});
        race->game.wait(3'000);
    }
    EXPECT_EQ(snapshot(skipped).numbers, snapshot(ticked).numbers);
}

INSTANTIATE_TEST_SUITE_P(Replay, SettledRaceTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The one place settled() holds back: after the finish the player's car may still be in the
// collision zone, climbing, and its lane's next tick may crash into it.
TEST(SettledRace, NotWhileACarIsInTheCollisionZone)
{
    RaceGame race;
    race.startRace(racetest::onlyLane(4, 0));
    race.playTrackToItsEnd();
    ASSERT_EQ(race.state().Velocidade, race::kCrashVelocidade);
    EXPECT_TRUE(race.form.raceLogic().settled());
    race.car(4).SetTop(race::kCollisionTop);
    race.laneTimer(4).SetInterval(20);
    EXPECT_FALSE(race.form.raceLogic().settled());
    race.game.waitFastForwardingSettled(20);
    EXPECT_FALSE(race.laneTimer(4).Enabled()) << "the crash was skipped";
    EXPECT_EQ(race.car(4).Top(), race::kCollisionTop + race::kCrashVelocidade);
}

} // namespace
