// The lane tick: a car past the bottom scores (if seen) and comes back above the top, at random
// visible or not and with a new interval; a visible car in the player's lane hits the player when
// it is in the collision window before its move; every tick moves the car by the speed.

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using racetest::onlyLane;

const platform::TImage& crashTemplate(window::TForm1& form, int lane)
{
    return lane == 2 || lane == 5 ? form.VermelhoBatido : form.BatidoAzul;
}

struct Approach {
    int lane;
    int top; // the car's Top before the tick
    int playerLane;
    bool visible;
    bool hits;
};

class CollisionTest : public ::testing::TestWithParam<Approach>, protected racetest::RaceGame {};

TEST_P(CollisionTest, OnlyAVisibleCarInThePlayersLaneInsideTheWindowHits)
{
    const Approach& a = GetParam();
    startNewRace(onlyLane(a.lane, 10));
    ASSERT_NO_FATAL_FAILURE(steerTo(racetest::kLanePosition[static_cast<std::size_t>(a.playerLane - 1)]));
    car(a.lane).SetTop(a.top);
    car(a.lane).SetVisible(a.visible);

    ASSERT_NO_FATAL_FAILURE(tickLane(a.lane));

    EXPECT_EQ(!laneTimer(a.lane).Enabled(), a.hits);
    EXPECT_EQ(car(a.lane).Picture().sameAs(crashTemplate(form, a.lane).Picture()), a.hits);
    EXPECT_EQ(form.Piloto.Picture().sameAs(form.BatidoVerde.Picture()), a.hits);
    EXPECT_EQ(state().Velocidade, a.hits ? -30 : 5);
    EXPECT_EQ(car(a.lane).Top(), a.top + (a.hits ? -30 : 5)); // the crash tick still moves, by -30
    for (int other = 1; other <= 7; ++other) {
        if (other != a.lane) {
            EXPECT_TRUE(laneTimer(other).Enabled()) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CollisionWindow, CollisionTest,
                         ::testing::Values(Approach{2, 263, 2, true, false}, // would be inside after the move
                                           Approach{2, 264, 2, true, true}, Approach{2, 328, 2, true, true},
                                           Approach{2, 329, 2, true, false}, Approach{2, 296, 1, true, false},
                                           Approach{2, 296, 3, true, false}, Approach{2, 296, 2, false, false},
                                           Approach{1, 296, 1, true, true}, Approach{3, 296, 3, true, true},
                                           Approach{4, 296, 4, true, true}, Approach{5, 296, 5, true, true},
                                           Approach{6, 296, 6, true, true}, Approach{7, 296, 7, true, true}),
                         [](const ::testing::TestParamInfo<Approach>& info) {
                             const Approach& a = info.param;
                             return "Car" + std::to_string(a.lane) + "AtTop" + std::to_string(a.top) + "_PlayerInLane" +
                                    std::to_string(a.playerLane) + (a.visible ? "" : "_Hidden") +
                                    (a.hits ? "_Hits" : "_Misses");
                         });

struct Respawn {
    const char* name;
    int velocidade;
    bool visibleBefore;
    bool dificuldade;
    std::uint32_t visibilityDraw;
    std::uint32_t intervalDraw;
    bool visibleAfter;
    std::uint32_t interval;
    int points;
};

class RespawnTest : public ::testing::TestWithParam<Respawn>, protected racetest::RaceGame {};

// Car 1 has just left the road; the player drives in lane 4.
TEST_P(RespawnTest, ScoresThenDrawsVisibilityAndInterval)
{
    const Respawn& r = GetParam();
    if (r.dificuldade) {
        game.clickCheckBox();
    }
    startNewRace(onlyLane(1, 10));
    ASSERT_NO_FATAL_FAILURE(shiftUpTo(r.velocidade));
    car(1).SetTop(360);
    car(1).SetVisible(r.visibleBefore);
    game.random.queueDraw(r.visibilityDraw);
    game.random.queueDraw(r.intervalDraw);

    ASSERT_NO_FATAL_FAILURE(tickLane(1));

    EXPECT_EQ(game.random.queuedDraws(), 0u); // both draws taken, "Dificuldade" or not
    EXPECT_EQ(car(1).Top(), -32 + r.velocidade);
    EXPECT_EQ(car(1).Visible(), r.visibleAfter);
    EXPECT_EQ(laneTimer(1).Interval(), r.interval);
    EXPECT_EQ(state().Pontuacao, r.points);
    EXPECT_EQ(form.Label1.Caption(), "Pontos: " + std::to_string(r.points));
}

INSTANTIATE_TEST_SUITE_P(Rules, RespawnTest,
                         ::testing::Values(Respawn{"Shown", 5, true, false, 1, 50, true, 50, 1},
                                           Respawn{"ScoresBeforeHiding", 5, true, false, 0, 50, false, 50, 1},
                                           Respawn{"HiddenScoresNothing", 5, false, false, 1, 50, true, 50, 0},
                                           Respawn{"DificuldadeShowsAll", 5, true, true, 0, 50, true, 50, 1},
                                           Respawn{"FloorFromZero", 5, true, false, 1, 0, true, 6, 1},
                                           Respawn{"FloorJustBelow", 5, true, false, 1, 4, true, 6, 1},
                                           Respawn{"FloorNotAtSpeed", 5, true, false, 1, 5, true, 5, 1},
                                           Respawn{"TurboFloorJustBelow", 40, true, false, 1, 39, true, 41, 64},
                                           Respawn{"TurboFloorNotAtSpeed", 40, true, false, 1, 40, true, 40, 64},
                                           Respawn{"TurboTopDraw", 40, true, false, 1, 99, true, 99, 64}),
                         [](const ::testing::TestParamInfo<Respawn>& info) { return std::string(info.param.name); });

struct GearPoints {
    int velocidade;
    int points;
};

class ScoringTest : public ::testing::TestWithParam<GearPoints>, protected racetest::RaceGame {};

TEST_P(ScoringTest, AVisibleCarScoresTheGearsPoints)
{
    startNewRace(onlyLane(1, 10));
    ASSERT_NO_FATAL_FAILURE(shiftUpTo(GetParam().velocidade));
    car(1).SetTop(360);

    ASSERT_NO_FATAL_FAILURE(tickLane(1));

    EXPECT_EQ(state().Pontuacao, GetParam().points);
    EXPECT_EQ(form.Label1.Caption(), "Pontos: " + std::to_string(GetParam().points));
}

INSTANTIATE_TEST_SUITE_P(Gears, ScoringTest,
                         ::testing::Values(GearPoints{5, 1}, GearPoints{10, 2}, GearPoints{15, 4}, GearPoints{20, 8},
                                           GearPoints{25, 16}, GearPoints{30, 32}, GearPoints{35, 64},
                                           GearPoints{40, 64}),
                         [](const ::testing::TestParamInfo<GearPoints>& info) {
                             const int points = info.param.points;
                             return racetest::gearName(info.param.velocidade) + "_" + std::to_string(points) +
                                    (points == 1 ? "Point" : "Points");
                         });

class LaneTest : public ::testing::Test, protected racetest::RaceGame {};

// From a new race a car starts at 0 and respawns at exactly 360; a respawned car starts at -32,
// moves in the same tick and is back after 79 ticks, 13 of them inside the collision window.
TEST_F(LaneTest, PassesAtFirstGear)
{
    startNewRace(onlyLane(1, 10));
    for (int respawn = 0; respawn < 2; ++respawn) {
        game.random.queueDraw(1);
        game.random.queueDraw(10);
    }
    std::vector<int> respawnedFrom;
    std::vector<int> respawnTicks;
    std::vector<int> judged; // the position each tick judged, after any respawn
    for (int tick = 1; tick <= 152; ++tick) {
        const int before = car(1).Top();
        ASSERT_NO_FATAL_FAILURE(tickLane(1));
        judged.push_back(car(1).Top() - 5);
        if (car(1).Top() < before) {
            respawnedFrom.push_back(before);
            respawnTicks.push_back(tick);
            EXPECT_EQ(car(1).Top(), -27);
        }
    }
    EXPECT_EQ(respawnedFrom, (std::vector<int>{360, 363}));
    ASSERT_EQ(respawnTicks, (std::vector<int>{73, 152}));
    int inWindow = 0;
    for (int tick = 73; tick < 152; ++tick) {
        const int top = judged[static_cast<std::size_t>(tick - 1)];
        inWindow += top >= 264 && top <= 328 ? 1 : 0;
    }
    EXPECT_EQ(inWindow, 13);
    EXPECT_EQ(state().Pontuacao, 2);
}

// After a crash the other lanes still tick at -30: a car already past the bottom respawns but
// scores nothing; taking the raw draw 0 its lane stays enabled and never ticks again.
TEST_F(LaneTest, AfterACrashARespawnScoresNothingAndMayFreezeItsLane)
{
    std::array<std::uint32_t, 7> intervals = onlyLane(4, 10);
    intervals[4] = 10;
    startNewRace(intervals);
    car(5).SetTop(360); // lane 5 ticks right after lane 4
    car(4).SetTop(296);
    game.random.queueDraw(1);
    game.random.queueDraw(0);

    ASSERT_NO_FATAL_FAILURE(tickLane(4));

    ASSERT_FALSE(laneTimer(4).Enabled());
    EXPECT_EQ(state().Pontuacao, 0);
    EXPECT_EQ(car(5).Top(), -62);
    EXPECT_EQ(laneTimer(5).Interval(), 0u);
    EXPECT_TRUE(laneTimer(5).Enabled());
    game.wait(1000);
    EXPECT_EQ(car(5).Top(), -62);
    EXPECT_EQ(car(4).Top(), 266); // the wreck stays where the crash tick left it
}

TEST_F(LaneTest, ACarClimbingToTheLowestTopStaysThere)
{
    startNewRace(onlyLane(1, 10));
    ASSERT_NO_FATAL_FAILURE(hitPlayer()); // lane 4: everything now climbs at 30 per tick
    car(1).SetTop(std::numeric_limits<std::int32_t>::min() + 10);

    ASSERT_NO_FATAL_FAILURE(tickLane(1));
    EXPECT_EQ(car(1).Top(), std::numeric_limits<std::int32_t>::min());
    ASSERT_NO_FATAL_FAILURE(tickLane(1));
    EXPECT_EQ(car(1).Top(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(LaneTest, TheScoreStopsAtItsLimit)
{
    startNewRace(onlyLane(1, 10));
    ASSERT_NO_FATAL_FAILURE(shiftUpTo(40));
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    state().Pontuacao = kMax - 10;
    for (int pass = 0; pass < 2; ++pass) {
        car(1).SetTop(360);
        car(1).SetVisible(true);
        game.random.queueDraw(1);
        game.random.queueDraw(50);
        ASSERT_NO_FATAL_FAILURE(tickLane(1));
        EXPECT_EQ(state().Pontuacao, kMax);
        EXPECT_EQ(form.Label1.Caption(), "Pontos: 2147483647");
    }
}

} // namespace
