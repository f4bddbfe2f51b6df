// brivona-traced: the game with a trace of its own loop, for bench/measure.sh.

#include "game_main.h"
#include "loop_trace.h"

int main()
{
    game::GameVariant variant;
    variant.attach = [](platform::Application& application, const platform::Clock& clock) {
        return std::make_shared<measure::LoopTrace>(application, clock);
    };
    return game::runGame(variant);
}
