// The race's invariants: each one, broken on purpose between two handlers, stops the game at the
// next handler with a message that names it.

#include "support/race_fixture.h"
#include "window/headless_game.h"
#include "window/invariant_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Corruption {
    const char* name;
    std::function<void(window::HeadlessGame&)> corrupt;
    const char* message; // a regular expression for standard error
};

// Clicking the check box is a handler that touches nothing of the race, so it neither repairs
// nor breaks anything by itself.
void runAHandler(window::HeadlessGame& game)
{
    game.clickCheckBox();
}

const Corruption kCorruptions[] = {
    {"PilotoOffTheLanes", [](auto& g) { g.form.Piloto.SetLeft(100); }, "Piloto.Left is 100, not a lane"},
    {"VelocidadeBetweenGears", [](auto& g) { g.form.state().Velocidade = 7; }, "Velocidade is 7"},
    {"PercursoPastTheFinish", [](auto& g) { g.form.state().Percurso = 1602; }, "Percurso is 1602, outside 0..1601"},
    {"PercursoNegative", [](auto& g) { g.form.state().Percurso = -1; }, "Percurso is -1"},
    {"VoltasPastTen", [](auto& g) { g.form.state().Voltas = 11; }, "Voltas is 11, outside 0..10"},
    {"ScoreFalling",
     [](auto& g) {
         g.form.state().Pontuacao = 5;
         g.form.Label1.SetCaption("Pontos: 5");
         runAHandler(g);
         g.form.state().Pontuacao = 3;
         g.form.Label1.SetCaption("Pontos: 3");
     },
     "Pontuacao fell from 5 to 3 within a race"},
    {"ScoreCaption", [](auto& g) { g.form.Label1.SetCaption("Pontos: 9"); }, "Label1 shows \"Pontos: 9\""},
    {"GearCaption",
     [](auto& g) {
         g.form.state().Velocidade = 5;
         g.form.Label2.SetCaption("Turbo");
     },
     "Label2 shows \"Turbo\" for Velocidade 5"},
    {"NoGearCaption", [](auto& g) { g.form.Label2.SetCaption("Marcha"); }, "Label2 shows \"Marcha\" for Velocidade 0"},
    {"LapCaption", [](auto& g) { g.form.VoltasCompletas.SetCaption("Voltas 3/10"); }, "VoltasCompletas shows"},
    {"Gauge", [](auto& g) { g.form.Gauge1.SetProgress(500); }, "Gauge1.Progress is 500 for Percurso 1"},
    {"CarPicture", [](auto& g) { g.form.Carro3.CopyPictureFrom(g.form.VermelhoBom); }, "Carro3 holds a picture"},
    {"PilotoPicture", [](auto& g) { g.form.Piloto.CopyPictureFrom(g.form.BatidoAzul); }, "Piloto holds a picture"},
};

class BrokenInvariantTest : public testing::TestWithParam<Corruption> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(BrokenInvariantTest, AbortsAtTheNextHandlerNamingIt)
{
    const Corruption& c = GetParam();
    const std::string expected = std::string("brivona: broken invariant after an input event at 0 ms: ") + c.message;
    EXPECT_DEATH(
        {
            window::HeadlessGame game;
            window::checkInvariantsAfterEveryHandler(game.application, game.form);
            c.corrupt(game);
            runAHandler(game);
        },
        expected);
}

INSTANTIATE_TEST_SUITE_P(Invariants, BrokenInvariantTest, testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InvariantChecks, HoldThroughTheStartUpAndAfterHandlersThatKeepThem)
{
    window::HeadlessGame game;
    window::checkInvariantsAfterEveryHandler(game.application, game.form);
    // A consistent change made by hand is no fault: the score rises with its caption.
    game.form.state().Pontuacao = 7;
    game.form.Label1.SetCaption("Pontos: 7");
    runAHandler(game);
    game.type('a'); // the race starts
    game.wait(5000);
    game.clickNovo(); // the new race takes the score back to 0
    EXPECT_EQ(game.form.state().Pontuacao, 0);
}

// A race won to the trophy keeps them all, the tenth lap included: whatever the build's options,
// as the checks are installed here by hand.
TEST(InvariantChecks, HoldThroughAWonRace)
{
    racetest::RaceGame race;
    window::checkInvariantsAfterEveryHandler(race.game.application, race.form);
    race.startRace(racetest::kStillLanes);
    ASSERT_NO_FATAL_FAILURE(race.playTrackToItsEnd());
    EXPECT_EQ(race.state().Voltas, 10);
    EXPECT_TRUE(race.form.Trofel.Visible());
}

// The test and sanitizer builds have the checks on in every headless game, without asking.
TEST(InvariantChecks, AreOnInEveryGameOfThisBuild)
{
    if (!window::invariantChecksBuiltIn()) {
        GTEST_SKIP() << "built without BRIVONA_INVARIANTS";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            window::HeadlessGame game;
            game.form.state().Voltas = -1;
            runAHandler(game);
        },
        "broken invariant after an input event at 0 ms: Voltas is -1");
}

} // namespace
