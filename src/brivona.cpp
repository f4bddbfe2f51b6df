// Brivona: the program's entry (the game itself is in game_main.h).

#include "game_main.h"

int main()
{
    return game::runGame(game::GameVariant{});
}
