// The real game with one refused timer on demand, for the end-to-end tests of the error box: a
// shift up ("8") during a race asks the track timer for a new interval, and the system refuses
// that one timer, as a system short of timers would. Everything else is brivona's own.

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "platform/timer.h"
#include "window/FrmBrivona.h"

#include <cstdio>
#include <exception>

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

int runGame()
{
    platform::MonotonicClock clock;
    platform::TimerService timers(clock);
    platform::RandomService random(clock);
    window::TForm1 form(timers, random);
    form.OnKeyPress = [&timers, handler = form.OnKeyPress](std::uint8_t& key) {
        if (key == '8') {
            const RefusedTimers refused(timers);
            handler(key);
            return;
        }
        handler(key);
    };

    platform::sdl::SdlWindow sdlWindow({form.Caption(), window::kApplicationTitle, "brivona", window::kClientWidth,
                                        window::kClientHeight, window::kWindowLeft, window::kWindowTop,
                                        &form.BomAzul.Picture().image()});
    platform::sdl::SdlBackend backend(sdlWindow);
    platform::Application application(window::kApplicationTitle, form, timers, backend);
    return application.run(form.Timer8);
}

} // namespace

int main()
{
    try {
        return runGame();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivona-refused-timer: %s\n", error.what());
        return 1;
    }
}
