// Brivona in the browser: the page's entry (the game itself is in web_game.h).

#include "web_game.h"

int main()
{
    return game::startWebGame();
}
