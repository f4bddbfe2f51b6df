// The presenting floor: a bare SDL window of the game's size on the same software path (no GL),
// which replays the presents of a game's loop trace at the same moments after its own first
// frame, with the same areas, and does nothing else: sleep to the moment with
// clock_nanosleep(TIMER_ABSTIME), fill the areas, update them, take SDL's events as any SDL
// program's frame loop does. Then, titled "floor keys", it waits for keys with SDL_WaitEvent and
// shows each 4 or 6 by a present of a car-sized area, until q: the floor of key-to-present.
// Records its keys and presents in the loop trace's format.
//   floor-window GAME_TRACE TRACE_FILE

#include "trace_format.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace {

struct Present {
    std::int64_t atNs; // after the first present
    std::vector<SDL_Rect> areas;
};

std::vector<Present> readPresents(const char* path)
{
    std::vector<Present> presents;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return presents;
    }
    measure::Record record{};
    std::int64_t first = -1;
    std::int64_t begins = 0;
    while (std::fread(&record, sizeof record, 1, file) == 1) {
        if (record.kind == measure::RecordKind::PresentBegins) {
            begins = record.timeNs;
        } else if (record.kind == measure::RecordKind::Present) {
            if (first < 0) {
                first = begins;
            }
            presents.push_back({begins - first, {}});
        } else if (record.kind == measure::RecordKind::Area && !presents.empty()) {
            const measure::Area area = measure::unpackArea(record.value);
            presents.back().areas.push_back({area.left, area.top, area.width, area.height});
        }
    }
    std::fclose(file);
    return presents;
}

void sleepUntil(std::int64_t ns)
{
    const timespec until{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor-window GAME_TRACE TRACE_FILE\n");
        return 2;
    }
    const std::vector<Present> presents = readPresents(argv[1]);
    if (presents.empty()) {
        std::fprintf(stderr, "floor-window: no presents in %s\n", argv[1]);
        return 1;
    }
    std::FILE* trace = std::fopen(argv[2], "wb");
    if (trace == nullptr) {
        std::fprintf(stderr, "floor-window: cannot write %s\n", argv[2]);
        return 1;
    }
    std::setvbuf(trace, nullptr, _IOFBF, 1 << 16);
    const auto record = [trace](measure::RecordKind kind, std::int32_t detail, std::int64_t value) {
        const measure::Record r{measure::monotonicNs(), value, kind, detail};
        std::fwrite(&r, sizeof r, 1, trace);
    };

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor-window: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 290, 87, 290, 449, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "floor-window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    record(measure::RecordKind::Start, 0, 0);
    std::int64_t start = 0;
    Uint32 colour = 0x808080;
    bool quit = false;
    for (const Present& present : presents) {
        if (start == 0) {
            start = measure::monotonicNs();
        } else {
            sleepUntil(start + present.atNs);
        }
        record(measure::RecordKind::PresentBegins, 0, 0);
        colour ^= 0x00FF00;
        std::int64_t pixels = 0;
        for (const SDL_Rect& area : present.areas) {
            SDL_FillRect(surface, &area, colour);
            pixels += static_cast<std::int64_t>(area.w) * area.h;
        }
        SDL_UpdateWindowSurfaceRects(window, present.areas.data(), static_cast<int>(present.areas.size()));
        record(measure::RecordKind::Present, static_cast<std::int32_t>(present.areas.size()), pixels);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            quit = quit || event.type == SDL_QUIT;
        }
        if (quit) {
            break;
        }
    }
    SDL_SetWindowTitle(window, "floor keys");
    SDL_Event event;
    while (!quit && SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q)) {
            break;
        }
        if (event.type != SDL_KEYDOWN || (event.key.keysym.sym != SDLK_4 && event.key.keysym.sym != SDLK_6)) {
            continue;
        }
        record(measure::RecordKind::Input, static_cast<std::int32_t>(event.key.keysym.sym), 0);
        record(measure::RecordKind::PresentBegins, 0, 0);
        colour ^= 0x00FF00;
        const SDL_Rect car{128, 288, 33, 33};
        SDL_FillRect(surface, &car, colour);
        SDL_UpdateWindowSurfaceRects(window, &car, 1);
        record(measure::RecordKind::Present, 1, 33 * 33);
    }
    std::fclose(trace);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
