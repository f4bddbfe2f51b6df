// Brivona: the program's entry. Builds the main window, shows it and runs the event loop until the
// window is closed. SDL starts with the window in runGame and is shut down when the window is
// destroyed at the end of runGame, the one way out of it, returning or throwing.

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "platform/timer.h"
#include "window/FrmBrivona.h"
#include "window/invariant_checks.h"

#include <cstdio>
#include <exception>

#ifdef BRIVONA_LOOP_TRACE // the measuring tool's build, bench/measure/
#include "loop_trace.h"
#endif

namespace {

// The name of the desktop entry (brivona.desktop), by which a Wayland desktop finds the icon.
constexpr const char* kDesktopId = "brivona";

int runGame()
{
    platform::MonotonicClock clock;
    platform::TimerService timers(clock);
    platform::RandomService random(clock);
    window::TForm1 form(timers, random);

    platform::sdl::SdlWindow sdlWindow({form.Caption(), window::kApplicationTitle, kDesktopId, window::kClientWidth,
                                        window::kClientHeight, window::kWindowLeft, window::kWindowTop,
                                        &form.BomAzul.Picture().image()});
    platform::sdl::SdlBackend backend(sdlWindow);
    platform::Application application(window::kApplicationTitle, form, timers, backend);
    window::checkInvariantsIfBuiltIn(application, form);
#ifdef BRIVONA_LOOP_TRACE
    const measure::LoopTrace trace(application, clock);
#endif
    return application.run(form.Timer8);
}

} // namespace

int main()
{
    try {
        return runGame();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivona: %s\n", error.what());
        return 1;
    }
}
