// The tests' page: the page's game with one refused timer on demand, every race drawing the same
// cars, and the race's state readable. Opened with "?refuse", a shift up ("8") during a race asks
// the track timer for a new interval, and the system refuses that one timer, as on the desktop's
// tests/e2e/refused_timer_game.cpp. The seed is the ports' pacing check's: lanes 1 to 3 tick
// every 10, 17 and 36 ms and lanes 4 to 7 never, so a player who stays in lanes 4 to 7 wins.
// brivona_test_dump() gives the race's state with each timer's countdown left, for the check
// that a hidden page keeps them. Everything else is the page's own.

#include "platform/base/cp1252.h"
#include "platform/loop/timer.h"
#include "web_game.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t kSeed = 747725063;
const window::TForm1* theForm = nullptr;
const platform::TimerService* theTimers = nullptr;

} // namespace

// One line of JSON: each car's top and visibility, the driver's left, the captions, and each
// timer's state with the milliseconds left of its countdown on the timers' clock.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brivona_test_dump()
{
    static std::string dump;
    dump = "{\"cars\":[";
    const char* separator = "";
    for (const platform::TImage* car : theForm->cars()) {
        dump +=
            separator + std::string("[") + std::to_string(car->Top()) + "," + (car->Visible() ? "true" : "false") + "]";
        separator = ",";
    }
    dump += "],\"Piloto\":" + std::to_string(theForm->Piloto.Left()) + ",\"Label1\":\"" +
            platform::cp1252ToUtf8(theForm->Label1.Caption()) + "\",\"Label2\":\"" +
            platform::cp1252ToUtf8(theForm->Label2.Caption()) + "\",\"timers\":[";
    separator = "";
    const std::int64_t nowMs = theTimers->clock().nowMs();
    for (const platform::TTimer* timer : theForm->timers()) {
        dump += separator + std::string("[") + std::to_string(timer->Interval()) + "," +
                (timer->running() ? std::to_string(timer->nextDue() - nowMs) : std::string("null")) + "]";
        separator = ",";
    }
    dump += "]}";
    return dump.c_str();
}

int main()
{
    window::GameVariant variant;
    variant.seed = kSeed;
    variant.adjustForm = [](window::TForm1& form, platform::TimerService& timers) {
        theForm = &form;
        theTimers = &timers;
        if (EM_ASM_INT({ return new URLSearchParams(location.search).has("refuse") ? 1 : 0; }) == 0) {
            return;
        }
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
