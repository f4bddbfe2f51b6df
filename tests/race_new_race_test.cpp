// The new race: a click on "Novo (n)", or n / N while a race runs, puts back everything a race
// changes and nothing else.

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using racetest::kFirstGear;

enum class Trigger { Click, KeyN, KeyShiftN };

// What a new race must leave as it found it.
struct Untouched {
    int pilotoLeft;
    int pista1Top;
    std::array<std::uint32_t, 8> intervals;
    bool checked;
};

class NewRaceTest : public ::testing::TestWithParam<Trigger>, protected racetest::RaceGame {
protected:
    // A race that ran in "Super Turbo" in lane 7 and crashed there, with every car moved, plus
    // what such a race cannot show together with a crash: a hidden car, the trophy, the start
    // line gone, laps on the counter.
    void playRaceAndMessItUp()
    {
        game.clickCheckBox();
        startNewRace({10, 20, 30, 0, 40, 50, 60});
        ASSERT_NO_FATAL_FAILURE(steerTo(224));
        ASSERT_NO_FATAL_FAILURE(shiftUpTo(40));
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !laneTimer(7).Enabled(); }, 2000));
        game.wait(25);
        car(2).SetVisible(false);
        form.Trofel.SetVisible(true);
        form.Largada.SetVisible(false);
        state().Voltas = 7;
        state().Percurso = 1234;
        form.Gauge1.SetProgress(1234);
        form.VoltasCompletas.SetCaption("Voltas 7/10");
        ASSERT_GT(state().Pontuacao, 0);
        ASSERT_TRUE(form.Timer1.Enabled());
        ASSERT_EQ(state().Velocidade, -30);
    }

    [[nodiscard]] Untouched untouched()
    {
        Untouched seen{form.Piloto.Left(), form.Pista1.Top(), {}, form.CheckBox1.Checked()};
        for (std::size_t i = 0; i < 8; ++i) {
            seen.intervals[i] = form.timers()[i]->Interval();
        }
        return seen;
    }

    void trigger(Trigger how)
    {
        switch (how) {
        case Trigger::Click:
            game.clickNovo();
            break;
        case Trigger::KeyN:
            game.type('n');
            break;
        case Trigger::KeyShiftN:
            game.type('N');
            break;
        }
    }
};

TEST_P(NewRaceTest, ResetsTheWholeSceneAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(playRaceAndMessItUp());
    const Untouched before = untouched();
    ASSERT_EQ(before.intervals[7], 42u); // the track's pace of "Super Turbo"
    game.random.setSeed(4242);
    game.wait(3);

    trigger(GetParam());

    const std::array<const platform::TImage*, 7> intact{&form.BomAzul, &form.VermelhoBom, &form.BomAzul,
                                                        &form.BomAzul, &form.VermelhoBom, &form.BomAzul,
                                                        &form.BomAzul};
    for (int lane = 1; lane <= 7; ++lane) {
        SCOPED_TRACE(lane);
        EXPECT_TRUE(car(lane).Picture().sameAs(intact[static_cast<std::size_t>(lane - 1)]->Picture()));
        EXPECT_EQ(car(lane).Top(), 0);
        EXPECT_EQ(car(lane).Left(), racetest::kLanePosition[static_cast<std::size_t>(lane - 1)]);
        EXPECT_TRUE(car(lane).Visible());
    }
    EXPECT_TRUE(form.Piloto.Picture().sameAs(form.BomVerde.Picture()));
    for (const platform::TTimer* timer : form.timers()) {
        EXPECT_FALSE(timer->Enabled()) << timer->Name();
    }
    EXPECT_EQ(state().Velocidade, 5);
    EXPECT_EQ(state().Pontuacao, 0);
    EXPECT_EQ(form.Label1.Caption(), "Pontos: 0");
    EXPECT_EQ(form.Label2.Caption(), kFirstGear);
    EXPECT_EQ(form.VoltasCompletas.Caption(), "Voltas 0/10");
    EXPECT_EQ(form.Largada.Top(), 264);
    EXPECT_TRUE(form.Largada.Visible());
    EXPECT_EQ(state().Percurso, 0);
    EXPECT_FALSE(form.Trofel.Visible());
    EXPECT_EQ(state().Voltas, 0);
    EXPECT_EQ(form.Gauge1.Progress(), 0);
    EXPECT_EQ(game.random.seed(), static_cast<std::uint32_t>(game.clock.nowMs())); // reseeded from the clock

    const Untouched after = untouched();
    EXPECT_EQ(after.pilotoLeft, 224);
    EXPECT_EQ(after.pista1Top, before.pista1Top);
    EXPECT_EQ(after.intervals, before.intervals);
    EXPECT_TRUE(after.checked);

    // All eight timers stopped at once: nothing moves until a key starts the next race.
    game.wait(1000);
    EXPECT_EQ(car(1).Top(), 0);
    EXPECT_EQ(state().Percurso, 0);
    EXPECT_EQ(form.Pista1.Top(), before.pista1Top);
}

std::string triggerName(const ::testing::TestParamInfo<Trigger>& info)
{
    const std::array<const char*, 3> names{"Click", "n", "N"};
    return names[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(ClickOrKey, NewRaceTest, ::testing::Values(Trigger::Click, Trigger::KeyN, Trigger::KeyShiftN),
                         triggerName);

// At start-up the race waits with Velocidade 0 and Percurso 1 (the start-up track tick); a click
// makes the state a new race leaves, and starts nothing.
TEST(NewRaceWhileWaiting, OnlyResetsTheScene)
{
    racetest::RaceGame race;
    ASSERT_EQ(race.state().Velocidade, 0);
    ASSERT_EQ(race.state().Percurso, 1);

    race.game.clickNovo();

    EXPECT_EQ(race.state().Velocidade, 5);
    EXPECT_EQ(race.state().Percurso, 0);
    EXPECT_EQ(race.form.Gauge1.Progress(), 0);
    race.game.wait(1000);
    for (const platform::TTimer* timer : race.form.timers()) {
        EXPECT_FALSE(timer->Enabled()) << timer->Name();
    }
    EXPECT_EQ(race.car(1).Top(), 0);
    EXPECT_EQ(race.state().Percurso, 0);
}

} // namespace
