// Whole races on the virtual clock: the first race after start-up, a won race and the traffic
// after it, a crash, and a lane frozen at the finish.

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using racetest::kStillLanes;

class ScenarioTest : public ::testing::Test, protected racetest::RaceGame {
protected:
    [[nodiscard]] std::array<int, 7> tops()
    {
        std::array<int, 7> seen{};
        for (int lane = 1; lane <= 7; ++lane) {
            seen[static_cast<std::size_t>(lane - 1)] = car(lane).Top();
        }
        return seen;
    }
};

// The one track tick before the first key runs at speed 0 and leaves Percurso 1: the first race
// counts its first lap after 199 track ticks.
TEST_F(ScenarioTest, TheFirstRaceAfterStartUpCountsFromTheStartUpTick)
{
    EXPECT_EQ(state().Percurso, 1);
    EXPECT_EQ(form.Gauge1.Progress(), 1);
    EXPECT_EQ(form.Pista1.Top(), 0);
    EXPECT_EQ(form.Largada.Top(), 264);
    game.wait(1000);
    EXPECT_EQ(state().Percurso, 1);

    startRace(kStillLanes);
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(198));
    EXPECT_EQ(form.VoltasCompletas.Caption(), "Voltas 0/10");
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(1));
    EXPECT_EQ(form.VoltasCompletas.Caption(), "Voltas 1/10");
    EXPECT_EQ(state().Percurso, 200);
}

// Every car visible; the player's lane draws the interval 0, so its car stands at the top for
// the whole race and the player can never be hit.
TEST_F(ScenarioTest, AWonRaceThenTheTrafficComesBackOnAKey)
{
    game.clickCheckBox();
    startNewRace({10, 23, 37, 0, 51, 68, 99});
    ASSERT_NO_FATAL_FAILURE(playTrackToItsEnd());

    EXPECT_TRUE(form.Trofel.Visible());
    EXPECT_EQ(form.VoltasCompletas.Caption(), "Voltas 10/10");
    EXPECT_EQ(state().Velocidade, -30);
    EXPECT_TRUE(form.Piloto.Picture().sameAs(form.BomVerde.Picture()));
    for (int lane = 1; lane <= 7; ++lane) {
        EXPECT_TRUE(laneTimer(lane).Enabled()) << lane;
    }
    EXPECT_EQ(car(4).Top(), 0);
    const int score = state().Pontuacao;
    EXPECT_GT(score, 0);
    EXPECT_EQ(form.Label1.Caption(), "Pontos: " + std::to_string(score));

    // The traffic climbs and scores nothing.
    const std::array<int, 7> atFinish = tops();
    game.wait(300);
    const std::array<int, 7> climbed = tops();
    for (int lane = 1; lane <= 7; ++lane) {
        if (lane != 4) {
            EXPECT_LT(climbed[static_cast<std::size_t>(lane - 1)], atFinish[static_cast<std::size_t>(lane - 1)])
                << lane;
        }
    }
    EXPECT_EQ(state().Pontuacao, score);

    // A key brings first gear back: each car falls on from where it climbed to.
    game.type('a');
    EXPECT_EQ(state().Velocidade, 5);
    std::array<int, 7> firstMove = climbed;
    ASSERT_NO_FATAL_FAILURE(waitUntil(
        [&] {
            bool allMoved = true;
            for (std::size_t i = 0; i < 7; ++i) {
                if (i != 3 && firstMove[i] == climbed[i]) {
                    firstMove[i] = car(static_cast<int>(i) + 1).Top();
                    allMoved = allMoved && firstMove[i] != climbed[i];
                }
            }
            return allMoved;
        },
        1000));
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(firstMove[i], climbed[i] + (i == 3 ? 0 : 5)) << i + 1;
    }

    // The falling cars score again, and hit again: the player steers into lane 5.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return state().Pontuacao > score; }, 60000));
    game.type('6');
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !laneTimer(5).Enabled(); }, 60000));
    EXPECT_TRUE(car(5).Picture().sameAs(form.VermelhoBatido.Picture()));
    EXPECT_TRUE(form.Piloto.Picture().sameAs(form.BatidoVerde.Picture()));
    EXPECT_EQ(state().Velocidade, -30);
    EXPECT_TRUE(form.Trofel.Visible());
    EXPECT_FALSE(form.Timer8.Enabled());
}

// Car 4 falls onto the player every 43 ms (never on a track tick): it is judged at 265, the
// 54th tick.
TEST_F(ScenarioTest, ACrashStopsTheRace)
{
    game.clickCheckBox();
    startNewRace({10, 10, 10, 43, 10, 10, 10});
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !laneTimer(4).Enabled(); }, 5000));
    const int percurso = state().Percurso;
    const int score = state().Pontuacao;
    const std::array<int, 7> atCrash = tops();

    EXPECT_TRUE(car(4).Picture().sameAs(form.BatidoAzul.Picture()));
    EXPECT_TRUE(form.Piloto.Picture().sameAs(form.BatidoVerde.Picture()));
    EXPECT_EQ(car(4).Top(), 235);
    EXPECT_EQ(state().Velocidade, -30);
    EXPECT_GT(score, 0);

    game.wait(1000);

    EXPECT_EQ(state().Percurso, percurso + 1);
    EXPECT_FALSE(form.Timer8.Enabled());
    EXPECT_EQ(state().Pontuacao, score);
    EXPECT_EQ(car(4).Top(), 235);
    for (int lane = 1; lane <= 7; ++lane) {
        if (lane != 4) {
            EXPECT_TRUE(laneTimer(lane).Enabled()) << lane;
            EXPECT_LT(car(lane).Top(), atCrash[static_cast<std::size_t>(lane - 1)]) << lane;
        }
    }
}

// A car that had reached 360 just before the finish respawns at -30 and may draw 0: its lane
// never ticks again, yet counts as running, so the keys still work.
TEST_F(ScenarioTest, ALaneFrozenAtTheFinishStillCountsAsRunning)
{
    startNewRace(racetest::onlyLane(1, 10));
    ASSERT_NO_FATAL_FAILURE(playTrackToItsEnd());
    car(1).SetTop(365);
    car(1).SetVisible(true);
    game.random.queueDraw(1);
    game.random.queueDraw(0);

    ASSERT_NO_FATAL_FAILURE(tickLane(1));
    EXPECT_EQ(car(1).Top(), -62);
    EXPECT_EQ(laneTimer(1).Interval(), 0u);

    game.type('4');
    EXPECT_EQ(form.Piloto.Left(), 96);
    EXPECT_EQ(state().Velocidade, 5);
    game.wait(1000);
    EXPECT_EQ(car(1).Top(), -62);
    EXPECT_TRUE(laneTimer(1).Enabled());
}

} // namespace
