// A refused timer inside a race handler: the error box, and the game going on.

#include "window/headless_game.h"

#include <gtest/gtest.h>

namespace {

TEST(RefusedTimer, EndsTheHandlerShowsTheBoxAndTheRaceGoesOn)
{
    window::HeadlessGame game;
    game.type('x'); // the race starts
    game.wait(200);
    const int velocidade = game.form.state().Velocidade;
    const std::string caption = game.form.Label2.Caption();

    game.timers.setRefusesNewTimers(true);
    game.type('8'); // shifting up gives the track timer a new interval: refused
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
        moved += game.form.cars()[lane]->Top() != tops[lane] ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
}

} // namespace
