// A whole won race at top gear on the headless engine: every tick's handlers and every repaint.

#include "race_driver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_WholeWonRaceAtTopGear(benchmark::State& state)
{
    long long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<window::HeadlessGame>();
        game->clickCheckBox();
        bench::startAtTopGear(*game, bench::kWinningIntervals);
        state.ResumeTiming();
        bench::playUntilTheTrackStops(*game);
        benchmark::DoNotOptimize(game->frame().data());
        state.PauseTiming();
        if (!game->form.Trofel.Visible()) {
            state.SkipWithError("the race was not won");
        }
        ticks = game->form.state().Percurso;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["track_ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_WholeWonRaceAtTopGear)->Unit(benchmark::kMillisecond);

// Start-up to the first frame: the window and every object built, pictures and fonts ready, the
// start-up tick run and the whole client area composed.
void BM_StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        auto game = std::make_unique<window::HeadlessGame>();
        benchmark::DoNotOptimize(game->frame().data());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

} // namespace
