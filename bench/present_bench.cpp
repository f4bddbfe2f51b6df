// What handing a repaint to the window's surface costs, without the window system's own part
// (SDL_UpdateWindowSurfaceRects, the same either way): the way presents went before (a surface
// wrapped round the framebuffer, allocated, blitted area by area and freed at every present) and
// the writer that copies rows straight into the surface, at 100 % and at 200 %. The surface is
// X11's usual one (RGB888), or a 16-bit one, where every pixel is converted.

#include "race_driver.h"

#include "platform/controls/compositor.h"
#include "platform/sdl/surface_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Scene {
    std::vector<platform::TRect> areas;
    platform::Framebuffer frame{window::kClientWidth, window::kClientHeight};
};

// 0: the whole start scene; 1: the areas one tick marks in the middle of a race at top gear.
Scene scene(int which)
{
    window::HeadlessGame game;
    Scene made;
    if (which == 0) {
        made.areas = {game.frame().rect()};
    } else {
        bench::startAtTopGear(game, bench::kWinningIntervals);
        game.wait(3000);
        made.areas = bench::areasMarkedDuring(game, game.form.Timer8.nextDue() - game.clock.nowMs());
    }
    platform::composeAll(game.form, made.frame);
    return made;
}

SurfacePtr windowSurface(int scale, Uint32 format)
{
    return {SDL_CreateRGBSurfaceWithFormat(0, window::kClientWidth * scale, window::kClientHeight * scale,
                                           SDL_BITSPERPIXEL(format), format),
            &SDL_FreeSurface};
}

Uint32 formatOf(const benchmark::State& state)
{
    return state.range(1) == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

void BM_PresentThroughAWrapperSurface(benchmark::State& state)
{
    Scene made = scene(static_cast<int>(state.range(0)));
    const SurfacePtr target = windowSurface(1, formatOf(state));
    for (auto _ : state) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(made.frame.data()),
                                                                 made.frame.width(), made.frame.height(), 32,
                                                                 made.frame.pitchBytes(), SDL_PIXELFORMAT_ARGB8888);
        for (const platform::TRect& area : made.areas) {
            SDL_Rect from{area.Left, area.Top, area.Width, area.Height};
            SDL_Rect to = from;
            SDL_BlitSurface(source, &from, target.get(), &to);
        }
        SDL_FreeSurface(source);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    state.counters["areas"] = static_cast<double>(made.areas.size());
}
BENCHMARK(BM_PresentThroughAWrapperSurface)->ArgNames({"scene", "bits"})->ArgsProduct({{0, 1}, {24, 16}});

void BM_PresentStraightIntoTheSurface(benchmark::State& state)
{
    Scene made = scene(static_cast<int>(state.range(0)));
    const int scale = static_cast<int>(state.range(2));
    const SurfacePtr target = windowSurface(scale, formatOf(state));
    platform::sdl::SurfaceWriter writer;
    for (auto _ : state) {
        for (const platform::TRect& area : made.areas) {
            benchmark::DoNotOptimize(writer.write(made.frame, area, scale, *target));
        }
        benchmark::ClobberMemory();
    }
    state.counters["areas"] = static_cast<double>(made.areas.size());
}
BENCHMARK(BM_PresentStraightIntoTheSurface)
    ->ArgNames({"scene", "bits", "scale"})
    ->ArgsProduct({{0, 1}, {24, 16}, {1, 2}});

// What any present of the whole 200 % scene must at least do: write every byte of the surface once.
void BM_FloorFillTheWholeSurface(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    const SurfacePtr target = windowSurface(scale, SDL_PIXELFORMAT_RGB888);
    const auto bytes = static_cast<std::size_t>(target->pitch) * static_cast<std::size_t>(target->h);
    int value = 0;
    for (auto _ : state) {
        std::memset(target->pixels, value++ & 0xFF, bytes);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_FloorFillTheWholeSurface)->ArgName("scale")->Arg(1)->Arg(2);

} // namespace
