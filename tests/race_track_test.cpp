// The track tick: the stripe and the start line scroll by twice the speed, Percurso counts the
// race, the laps come at 200, 400, ..., 1200, 1300, ..., 1600, the trophy one tick after 1600, and
// a crash stops the track at its next tick.

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using racetest::kStillLanes;

// Each test begins with a race in first gear at Percurso 0, so n track ticks leave Percurso at n
// and a tick moves the stripe and the start line by 2 * 5 = 10. Expected positions below are
// worked out from that. The parameterised suites derive from this class to get the same start.
class TrackTest : public ::testing::Test, protected racetest::RaceGame {
protected:
    // The race must be a new one: the race that follows start-up has Percurso 1 already, which
    // would put each count below off by one.
    void SetUp() override { startNewRace(kStillLanes); }
};

TEST_F(TrackTest, CountsTenLapsAndShowsTheTrophyOneTickAfterTheLast)
{
    // Holds the Percurso at which each lap was counted, so one comparison after the loop checks
    // both the number of laps and their spacing.
    std::vector<int> lapsAt;
    while (state().Percurso < 1600) {
        // Read before the tick: a change afterwards shows that this very tick counted a lap.
        const int voltas = state().Voltas;
        ASSERT_NO_FATAL_FAILURE(playTrackTicks(1));
        EXPECT_EQ(form.Gauge1.Progress(), state().Percurso);
        if (state().Voltas != voltas) {
            lapsAt.push_back(state().Percurso);
            EXPECT_EQ(state().Voltas, voltas + 1);
            EXPECT_EQ(form.VoltasCompletas.Caption(), "Voltas " + std::to_string(state().Voltas) + "/10");
            EXPECT_EQ(form.Largada.Top(), 10); // shown at 0, then moved in the same tick
            EXPECT_TRUE(form.Largada.Visible());
        }
    }
    EXPECT_EQ(lapsAt, (std::vector<int>{200, 400, 600, 800, 1000, 1200, 1300, 1400, 1500, 1600}));
    EXPECT_EQ(form.VoltasCompletas.Caption(), "Voltas 10/10");
    EXPECT_FALSE(form.Trofel.Visible());
    EXPECT_EQ(state().Velocidade, 5);
    // Kept because the finishing tick already runs at -30, so the stripe must go back by 2 * 30 =
    // 60 from here.
    const int stripe = form.Pista1.Top();

    ASSERT_NO_FATAL_FAILURE(playTrackTicks(1));

    EXPECT_TRUE(form.Trofel.Visible());
    EXPECT_EQ(state().Percurso, 1601);
    EXPECT_EQ(state().Voltas, 10);
    // The start line stood at 10 after the last lap. The finish puts it back at 264 and the same
    // tick moves it by -60, which gives 204; a plain move would give -50.
    EXPECT_EQ(form.Largada.Top(), 204);
    EXPECT_TRUE(form.Largada.Visible());
    EXPECT_EQ(form.Pista1.Top(), stripe - 60);
    EXPECT_EQ(form.Gauge1.Progress(), 1600);
    EXPECT_EQ(state().Velocidade, -30);
    EXPECT_FALSE(form.Timer8.Enabled());
    game.type('a'); // sets the track's interval, does not start it
    // Long enough for many track ticks; a timer still running would push Percurso past 1601.
    game.wait(1000);
    EXPECT_EQ(state().Percurso, 1601);
}

// One tick seen from a chosen Top. Only StartLineTest checks visibleAfter; StripeTest compares
// positions alone.
struct Slide {
    int before;
    bool visibleAfter;
    int after;
};

class StartLineTest : public TrackTest, public ::testing::WithParamInterface<Slide> {};

// The position is judged before the move: from 375 the line ends at 385 and is still shown, while
// from 376 it is hidden and yet moves on to 386.
TEST_P(StartLineTest, IsHiddenOnceItReaches376)
{
    form.Largada.SetTop(GetParam().before);
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(1));
    EXPECT_EQ(form.Largada.Visible(), GetParam().visibleAfter);
    EXPECT_EQ(form.Largada.Top(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(HideLine, StartLineTest, ::testing::Values(Slide{375, true, 385}, Slide{376, false, 386}),
                         [](const ::testing::TestParamInfo<Slide>& info) {
                             return "FromTop" + std::to_string(info.param.before) +
                                    (info.param.visibleAfter ? "_StaysShown" : "_Hidden");
                         });

class StripeTest : public TrackTest, public ::testing::WithParamInterface<Slide> {};

// From 367 the stripe just moves to 377. From 368 it first jumps to -72 and then moves by 10,
// hence -62.
TEST_P(StripeTest, WrapsBeforeItMoves)
{
    form.Pista1.SetTop(GetParam().before);
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(1));
    EXPECT_EQ(form.Pista1.Top(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(WrapLine, StripeTest, ::testing::Values(Slide{367, true, 377}, Slide{368, true, -62}),
                         [](const ::testing::TestParamInfo<Slide>& info) {
                             return "FromTop" + std::to_string(info.param.before) +
                                    (info.param.after < info.param.before ? "_Wraps" : "_MovesOn");
                         });

// voltas and startLine are the values after the extra tick. From Percurso 50 the line is at 264 +
// 50 * 10 = 764, then 704. From 199 and 1599 the extra tick counts a lap, so the line restarts at
// 0 and ends at -60.
struct CrashAt {
    int percurso;
    int voltas;
    int startLine; // after the extra tick
};

class CrashedTrackTest : public TrackTest, public ::testing::WithParamInterface<CrashAt> {};

// The crash is made between two track ticks; the track then makes exactly one more tick, at -30.
TEST_P(CrashedTrackTest, MakesOneMoreTickAndStops)
{
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(GetParam().percurso));
    // A known place well short of the wrap at 368, so the extra tick must leave the stripe at 100
    // - 60 = 40.
    form.Pista1.SetTop(100);
    ASSERT_NO_FATAL_FAILURE(hitPlayer());
    // The crash itself leaves the track timer running; the next track tick is what stops it.
    ASSERT_TRUE(form.Timer8.Enabled());

    game.wait(1000);

    EXPECT_FALSE(form.Timer8.Enabled());
    EXPECT_EQ(state().Percurso, GetParam().percurso + 1);
    EXPECT_EQ(form.Gauge1.Progress(), GetParam().percurso + 1);
    EXPECT_EQ(state().Voltas, GetParam().voltas);
    EXPECT_EQ(form.VoltasCompletas.Caption(), "Voltas " + std::to_string(GetParam().voltas) + "/10");
    EXPECT_EQ(form.Pista1.Top(), 40);
    EXPECT_EQ(form.Largada.Top(), GetParam().startLine);
    EXPECT_FALSE(form.Trofel.Visible());
}

INSTANTIATE_TEST_SUITE_P(Percurso, CrashedTrackTest,
                         ::testing::Values(CrashAt{50, 0, 704}, CrashAt{199, 1, -60}, CrashAt{1599, 10, -60}),
                         [](const ::testing::TestParamInfo<CrashAt>& info) {
                             return "CrashAtPercurso" + std::to_string(info.param.percurso) + "_Laps" +
                                    std::to_string(info.param.voltas);
                         });

// The finish does not look at the lanes.
TEST_F(TrackTest, ACrashAfterTheLastLapDoesNotPreventTheFinish)
{
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(1600));
    // The one tick a crash still allows is here also the finishing tick, so the trophy appears.
    ASSERT_NO_FATAL_FAILURE(hitPlayer());
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(1));
    EXPECT_TRUE(form.Trofel.Visible());
    EXPECT_EQ(state().Percurso, 1601);
    EXPECT_FALSE(form.Timer8.Enabled());
}

TEST_F(TrackTest, ANewRaceBeforeTheCrashStopsTheTrackAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(playTrackTicks(10));
    ASSERT_NO_FATAL_FAILURE(hitPlayer());
    // The click comes while the extra tick is still due. Had that tick survived the reset,
    // Percurso would end at 1.
    game.clickNovo();
    game.wait(1000);
    EXPECT_EQ(state().Percurso, 0);
}

} // namespace
