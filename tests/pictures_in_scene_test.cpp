// The pictures in the scene: transparency over the road, the wrecks of a crash, and the intact
// pictures coming back with a new race.

#include "platform/paint/picture.h"
#include "window/headless_game.h"

#include <gtest/gtest.h>

namespace {

using platform::TImage;

// Starts a race with every lane ticking every 50 ms, and puts lane `lane`'s car right in front of
// the player; the next lane tick is the crash.
void crashIn(window::HeadlessGame& game, int lane)
{
    // One draw of 50 for each of the seven lanes, queued before the key that starts the race, so
    // that the intervals are fixed instead of random.
    for (int i = 0; i < 7; ++i) {
        game.random.queueDraw(50);
    }
    game.type('x');
    game.form.Piloto.SetLeft(race::kLanes[static_cast<std::size_t>(lane)].position);
    game.form.cars()[static_cast<std::size_t>(lane)]->SetTop(300);
    game.wait(50);
    // A crash stops the lane's timer, so a timer still enabled means that none took place. A
    // failed ASSERT leaves only this helper, which is why its callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(game.form.timers()[static_cast<std::size_t>(lane)]->Enabled()) << "lane " << lane + 1;
}

// Does the frame show `picture`'s opaque pixels at the object's corner?
void expectShows(const platform::Framebuffer& frame, const TImage& object, const TImage& picture)
{
    const platform::Image& image = picture.Picture().image();
    int opaque = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int fx = object.Left() + x;
            const int fy = object.Top() + y;
            // Pixels outside the frame are skipped, for an object may stand partly beyond its
            // edge.
            if (image.alphaAt(x, y) == 255 && frame.rect().contains(fx, fy)) {
                ++opaque;
                ASSERT_EQ(frame.rgbAt(fx, fy), image.rgbAt(x, y)) << "at picture pixel " << x << ", " << y;
            }
        }
    }
    // Keeps the comparison from passing on nothing, as it would with the object wholly outside the
    // frame.
    EXPECT_GT(opaque, 100);
}

TEST(PicturesInScene, TheRoadShowsThroughACarsTransparentPixels)
{
    window::HeadlessGame game; // Carro4 stands over the stripe at the top of the road
    const platform::Image& car = game.form.BomAzul.Picture().image();
    const platform::TRect stripe = game.form.Pista1.shownRect();
    int throughStripe = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The car stands at Top 0, so the picture's row y is also the frame's row.
            const int fx = game.form.Carro4.Left() + x;
            if (car.alphaAt(x, y) == 0 && stripe.contains(fx, y)) {
                ++throughStripe;
                ASSERT_EQ(game.frame().rgbAt(fx, y), 0xFFFF00u) << "picture pixel " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(throughStripe, 9) << "row 31 and the gaps beside the body";
    expectShows(game.frame(), game.form.Carro4, game.form.BomAzul);
}

TEST(PicturesInScene, ACrashWrecksOnlyTheHitCarAndThePlayer)
{
    // Lanes count from 0 here and from 1 in the messages. Lanes 1 and 4 carry the red car, so
    // their wreck is the red one.
    const struct {
        int lane;
        const char* wreck;
    } cases[] = {{3, "BatidoAzul"}, {1, "VermelhoBatido"}, {4, "VermelhoBatido"}, {6, "BatidoAzul"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lane + 1);
        window::HeadlessGame game;
        ASSERT_NO_FATAL_FAILURE(crashIn(game, c.lane));
        const auto& f = game.form;
        const TImage& wreck = std::string(c.wreck) == "BatidoAzul" ? f.BatidoAzul : f.VermelhoBatido;
        for (int lane = 0; lane < 7; ++lane) {
            const TImage& car = *game.form.cars()[static_cast<std::size_t>(lane)];
            // The car a lane starts with comes from the race's own table, and it must still be
            // there in the six lanes that were not hit.
            const TImage& intact = race::kLanes[static_cast<std::size_t>(lane)].intact == race::CarTemplate::BomAzul
                                       ? f.BomAzul
                                       : f.VermelhoBom;
            EXPECT_TRUE(car.Picture().sameAs((lane == c.lane ? wreck : intact).Picture())) << "lane " << lane + 1;
        }
        EXPECT_TRUE(f.Piloto.Picture().sameAs(f.BatidoVerde.Picture()));
        TImage& hit = *game.form.cars()[static_cast<std::size_t>(c.lane)];
        expectShows(game.frame(), hit, wreck);
        hit.SetTop(-100); // uncover the player's car, which lies below the traffic
        // Repaints before the frame is read again, so that it shows the scene without the hit car.
        game.application.repaint();
        expectShows(game.frame(), f.Piloto, f.BatidoVerde);
        EXPECT_FALSE(f.BomAzul.Picture().sameAs(f.BatidoAzul.Picture())) << "the templates keep their own pictures";
    }
}

TEST(PicturesInScene, ANewRaceBringsBackEveryIntactPicture)
{
    window::HeadlessGame game;
    // A copy, since the frame after the click is compared with it and a reference could follow the
    // change.
    const platform::Framebuffer start = game.frame();
    game.clickNovo();
    for (int y = 0; y < start.height(); ++y) {
        for (int x = 0; x < start.width(); ++x) {
            ASSERT_EQ(game.frame().at(x, y), start.at(x, y))
                << "a new race on the fresh scene changed " << x << ", " << y;
        }
    }

    ASSERT_NO_FATAL_FAILURE(crashIn(game, 1));
    game.clickNovo();
    for (int lane = 0; lane < 7; ++lane) {
        const TImage& car = *game.form.cars()[static_cast<std::size_t>(lane)];
        // Lanes 1 and 4 start red and the rest blue, the same split as in the crash test.
        EXPECT_TRUE(
            car.Picture().sameAs((lane == 1 || lane == 4 ? game.form.VermelhoBom : game.form.BomAzul).Picture()));
        EXPECT_EQ(car.Top(), 0);
    }
    EXPECT_TRUE(game.form.Piloto.Picture().sameAs(game.form.BomVerde.Picture()));
    expectShows(game.frame(), game.form.Carro2, game.form.VermelhoBom);
    expectShows(game.frame(), game.form.Piloto, game.form.BomVerde);
}

TEST(PicturesInScene, DamageNeverAddsUp)
{
    window::HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(crashIn(game, 3));
    const platform::Image& firstWreck = game.form.Carro4.Picture().image();
    // Copied now, because the later rounds put other pictures into Carro4.
    const std::vector<std::uint32_t> firstPixels = firstWreck.pixels;
    for (int round = 0; round < 5; ++round) {
        // Each round goes through a new race; a wreck made from the last wreck instead of the
        // template would differ after five more.
        game.clickNovo();
        ASSERT_NO_FATAL_FAILURE(crashIn(game, 3));
    }
    EXPECT_EQ(game.form.Carro4.Picture().image().pixels, firstPixels);
    expectShows(game.frame(), game.form.Carro4, game.form.BatidoAzul);
}

} // namespace
