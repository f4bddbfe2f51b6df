// Brivona: the program's entry (the game itself is in game_main.h).

#include "game_main.h"

#ifdef BRIVONA_LOOP_TRACE // the measuring tool's build, bench/measure/
#include "loop_trace.h"
#endif

int main()
{
    game::GameVariant variant;
#ifdef BRIVONA_LOOP_TRACE
    variant.attach = [](platform::Application& application, const platform::Clock& clock) {
        return std::make_shared<measure::LoopTrace>(application, clock);
    };
#endif
    return game::runGame(variant);
}
