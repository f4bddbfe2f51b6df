// The real game telling on standard output every character its key handler receives, for the
// end-to-end tests of key input: one line per character, its code and whether the race runs
// once the handler is done ("115 racing", "110 waiting"). Everything else is brivona's own.

#include "game_main.h"

#include <cstdint>
#include <cstdio>

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    game::GameVariant variant;
    variant.programName = "brivona-typed-keys";
    variant.adjustForm = [](window::TForm1& form, platform::TimerService&) {
        form.OnKeyPress = [&form, handler = form.OnKeyPress](std::uint8_t& key) {
            handler(key);
            std::printf("%u %s\n", static_cast<unsigned>(key), form.Timer1.Enabled() ? "racing" : "waiting");
        };
    };
    return game::runGame(variant);
}
