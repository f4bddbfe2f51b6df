/*
 * A newly built game must report Percurso 1 with Timer8 disabled.
 */
#include "window/headless_game.h"

#include <gtest/gtest.h>

TEST(Smoke, StartsWithOneTrackTick)
{
    window::HeadlessGame game;
    EXPECT_EQ(game.form.state().Percurso, 1);
    EXPECT_FALSE(game.form.Timer8.Enabled());
}
