// What one repaint costs: the whole start scene, the areas a tick marks in the middle of a race
// at top gear, and the areas a crash marks.

#include "race_driver.h"

#include "platform/controls/compositor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void composeAreas(benchmark::State& state, const window::HeadlessGame& game, const std::vector<platform::TRect>& areas)
{
    platform::Framebuffer frame(window::kClientWidth, window::kClientHeight);
    platform::composeAll(game.form, frame);
    long long pixels = 0;
    for (const platform::TRect& area : areas) {
        pixels += static_cast<long long>(area.Width) * area.Height;
    }
    for (auto _ : state) {
        for (const platform::TRect& area : areas) {
            platform::compose(game.form, frame, area);
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["areas"] = static_cast<double>(areas.size());
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_ComposeStartScene(benchmark::State& state)
{
    const window::HeadlessGame game;
    composeAreas(state, game, {game.frame().rect()});
}
BENCHMARK(BM_ComposeStartScene);

void BM_ComposeMidRaceTick(benchmark::State& state)
{
    window::HeadlessGame game;
    bench::startAtTopGear(game, bench::kWinningIntervals);
    game.wait(3000);
    composeAreas(state, game, bench::areasMarkedDuring(game, game.form.Timer8.nextDue() - game.clock.nowMs()));
}
BENCHMARK(BM_ComposeMidRaceTick);

void BM_ComposeMidRaceSecond(benchmark::State& state)
{
    // A tenth of a second of play between repaints: the union of many ticks' areas.
    window::HeadlessGame game;
    bench::startAtTopGear(game, bench::kWinningIntervals);
    game.wait(3000);
    composeAreas(state, game, bench::areasMarkedDuring(game, 100));
}
BENCHMARK(BM_ComposeMidRaceSecond);

void BM_ComposeCrash(benchmark::State& state)
{
    window::HeadlessGame game;
    bench::startAtTopGear(game, bench::kCrashIntervals);
    std::vector<platform::TRect> areas;
    while (!game.form.Piloto.Picture().sameAs(game.form.BatidoVerde.Picture()) && game.clock.nowMs() < 600000) {
        areas = bench::areasMarkedDuring(game, 1);
    }
    if (!game.form.Piloto.Picture().sameAs(game.form.BatidoVerde.Picture())) {
        state.SkipWithError("the player was never hit");
        return;
    }
    composeAreas(state, game, areas);
}
BENCHMARK(BM_ComposeCrash);

} // namespace
