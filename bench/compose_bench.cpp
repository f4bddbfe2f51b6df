// What one repaint costs: composing the whole client area, and the areas one track tick marks.

#include "platform/compositor.h"
#include "window/headless_game.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ComposeWholeFrame(benchmark::State& state)
{
    window::HeadlessGame game;
    platform::Framebuffer frame(window::kClientWidth, window::kClientHeight);
    for (auto _ : state) {
        platform::composeAll(game.form, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ComposeWholeFrame);

void BM_RaceTickAndRepaint(benchmark::State& state)
{
    window::HeadlessGame game;
    game.form.CheckBox1.SetChecked(true);
    game.type('8');
    game.type('8');
    for (auto _ : state) {
        game.wait(10);
        if (!game.form.Timer8.Enabled()) { // crashed or finished: start over
            game.clickNovo();
            game.type('8');
        }
    }
}
BENCHMARK(BM_RaceTickAndRepaint);

} // namespace
