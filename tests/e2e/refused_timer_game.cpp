// The real game with one refused timer on demand, for the end-to-end tests of the error box: a
// shift up ("8") during a race asks the track timer for a new interval, and the system refuses
// that one timer, as a system short of timers would. Everything else is brivona's own; given a
// seed, every race draws from it (as brivona-seeded's do).
//
//   brivona-refused-timer [SEED]

#include "game_main.h"
#include "platform/loop/timer.h"
#include "seed_argument.h"

#include <cstdint>
#include <cstdio>

namespace {

// The system refuses new timers while it lives.
class RefusedTimers {
public:
    explicit RefusedTimers(platform::TimerService& timers) : timers_(timers) { timers_.setRefusesNewTimers(true); }
    ~RefusedTimers() { timers_.setRefusesNewTimers(false); }
    RefusedTimers(const RefusedTimers&) = delete;
    RefusedTimers& operator=(const RefusedTimers&) = delete;

private:
    platform::TimerService& timers_;
};

} // namespace

int main(int argc, char** argv)
{
    game::GameVariant variant;
    variant.programName = "brivona-refused-timer";
    if (!e2e::readOptionalSeed(argc, argv, 1, variant.seed)) {
        std::fprintf(stderr, "usage: %s [SEED] (a whole number below 4294967296)\n", variant.programName);
        return 2;
    }
    variant.adjustForm = [](window::TForm1& form, platform::TimerService& timers) {
        form.OnKeyPress = [&timers, handler = form.OnKeyPress](std::uint8_t& key) {
            if (key == '8') {
                const RefusedTimers refused(timers);
                handler(key);
                return;
            }
            handler(key);
        };
    };
    // A refused timer stops a handler halfway, as it would on a system short of timers; the
    // race's invariants do not hold across that.
    variant.checkInvariants = false;
    return game::runGame(variant);
}
