// brivona-traced: the game with a trace of its own loop, for bench/measure.sh; the ports' pacing
// check (bench/ports/) runs its Windows build with a SEED, and every race then draws the same cars.
//   brivona-traced [SEED]

#include "game_main.h"
#include "loop_trace.h"
#include "seed_argument.h"

#include <cstdio>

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
    return game::runGame(variant);
}
