// A whole won race at top gear on the headless engine: every tick's handlers and every repaint.

#include "race_driver.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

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

// What the race's presents and ticks are, recorded from one won race.
class RaceRecorder final : public platform::LoopObserver {
public:
    void inputTaken(const platform::InputEvent& /*event*/) override {}
    void presentBegins() override {}
    void presented(const std::vector<platform::TRect>& areas) override { presents.push_back(areas); }
    void dueTick(const platform::TTimer& /*timer*/, std::int64_t /*dueMs*/) override { ++ticks; }

    std::vector<std::vector<platform::TRect>> presents;
    long long ticks = 0;
};

// The floor under the whole won race: the same ticks as calls that do nothing, and every area the
// race presents copied once, row by row, from a finished frame into another: no handler, no
// compositing, no overdraw.
void BM_FloorWholeWonRace(benchmark::State& state)
{
    RaceRecorder recorder;
    window::HeadlessGame game;
    game.clickCheckBox();
    bench::startAtTopGear(game, bench::kWinningIntervals);
    game.application.setObserver(&recorder);
    bench::playUntilTheTrackStops(game);
    game.application.setObserver(nullptr);
    const platform::Framebuffer& source = game.frame();
    platform::Framebuffer target(source.width(), source.height());
    const std::function<void()> tick = [&target] { benchmark::DoNotOptimize(target.data()); };
    for (auto _ : state) {
        for (long long i = 0; i < recorder.ticks; ++i) {
            tick();
        }
        for (const std::vector<platform::TRect>& areas : recorder.presents) {
            for (const platform::TRect& area : areas) {
                const platform::TRect clipped = area.intersected(source.rect());
                for (int y = clipped.Top; y < clipped.Bottom(); ++y) {
                    const std::uint32_t* from = source.data() + static_cast<std::ptrdiff_t>(y) * source.width();
                    std::memcpy(target.row(y) + clipped.Left, from + clipped.Left,
                                static_cast<std::size_t>(clipped.Width) * sizeof(std::uint32_t));
                }
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["presents"] = static_cast<double>(recorder.presents.size());
    state.counters["ticks"] = static_cast<double>(recorder.ticks);
}
BENCHMARK(BM_FloorWholeWonRace)->Unit(benchmark::kMillisecond);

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
