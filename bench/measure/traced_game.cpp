// brivona-traced: the game with a trace of its own loop, for bench/measure.sh; the ports' pacing
// check (bench/ports/) runs its Windows build with a SEED, and every race then draws the same cars.
// With BRIVONA_RECORD=FILE it records the race into FILE as brivona --record does, so that the
// measurement tells what recording costs.
//   brivona-traced [SEED]

#include "game_main.h"
#include "loop_trace.h"
#include "seed_argument.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    game::GameVariant variant;
    variant.programName = "brivona-traced";
    if (argc > 1) {
        variant.seed = argc == 2 ? e2e::parseSeed(argv[1]) : std::nullopt;
        if (!variant.seed) {
            std::fprintf(stderr, "usage: brivona-traced [SEED] (a whole number below 4294967296)\n");
            return 2;
        }
    }
    variant.attach = [](platform::Application& application, const platform::Clock& clock) {
        return std::make_shared<measure::LoopTrace>(application, clock);
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> recording(nullptr, &std::fclose);
    if (const char* path = std::getenv("BRIVONA_RECORD")) {
        recording.reset(std::fopen(path, "w"));
        if (!recording) {
            std::fprintf(stderr, "brivona-traced: cannot write the recording to %s: %s\n", path, std::strerror(errno));
            return 1;
        }
        variant.recordInto = recording.get();
        variant.recordName = path;
    }
    return game::runGame(variant);
}
