#pragma once
// The races the benchmarks play on the headless engine: a won race at top gear, and a crash.

#include "window/headless_game.h"

#include <array>
#include <cstdint>
#include <vector>

namespace bench {

// Lane intervals of a race the player cannot lose: the player's lane (4) never ticks.
inline constexpr std::array<std::uint32_t, 7> kWinningIntervals{10, 23, 37, 0, 51, 68, 99};
// Every lane ticks; the player stays in lane 4 and is hit.
inline constexpr std::array<std::uint32_t, 7> kCrashIntervals{10, 23, 37, 11, 51, 68, 99};
inline constexpr int kTopGear = 40;

// A new race with the given lane intervals, started and shifted up to top gear.
inline void startAtTopGear(window::HeadlessGame& game, const std::array<std::uint32_t, 7>& intervals)
{
    game.clickNovo();
    for (const std::uint32_t interval : intervals) {
        game.random.queueDraw(interval);
    }
    game.type('8'); // starts the race in first gear
    for (int presses = 0; game.form.state().Velocidade < kTopGear && presses < 8; ++presses) {
        game.type('8');
    }
}

// Plays until the track stops (the finish or a crash), the window repainting as the loop does.
inline void playUntilTheTrackStops(window::HeadlessGame& game)
{
    while (game.form.Timer8.Enabled()) {
        game.wait(10);
    }
}

// Runs each tick that falls due within the next `ms` without repainting, collecting the areas
// each tick marks, then repaints once: the areas one repaint composes after `ms` of play.
inline std::vector<platform::TRect> areasMarkedDuring(window::HeadlessGame& game, std::int64_t ms)
{
    const std::int64_t target = game.clock.nowMs() + ms;
    while (const auto due = game.timers.nextDeadline()) {
        if (*due > target) {
            break;
        }
        game.clock.set(std::max(*due, game.clock.nowMs()));
        game.application.runDueTick();
    }
    game.clock.set(target);
    std::vector<platform::TRect> areas = game.form.scene().dirtyRects();
    game.application.repaint();
    return areas;
}

} // namespace bench
