// The page's game with one refused timer on demand, for the web test of the error box: a shift up
// ("8") during a race asks the track timer for a new interval, and the system refuses that one
// timer, as on the desktop's tests/e2e/refused_timer_game.cpp. Everything else is the page's own.

#include "platform/loop/timer.h"
#include "web_game.h"

#include <cstdint>

int main()
{
    window::GameVariant variant;
    variant.adjustForm = [](window::TForm1& form, platform::TimerService& timers) {
        form.OnKeyPress = [&timers, handler = form.OnKeyPress](std::uint8_t& key) {
            if (key == '8') {
                timers.setRefusesNewTimers(true);
                try {
                    handler(key);
                } catch (...) {
                    timers.setRefusesNewTimers(false);
                    throw;
                }
                timers.setRefusesNewTimers(false);
                return;
            }
            handler(key);
        };
    };
    // A refused timer stops a handler halfway; the race's invariants do not hold across that.
    variant.checkInvariants = false;
    return game::startWebGame(variant);
}
