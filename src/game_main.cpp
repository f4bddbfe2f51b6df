#include "game_main.h"

#include "platform/base/program_name.h"
#include "platform/base/random.h"
#include "platform/sdl/crash_report.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_system.h"
#include "window/invariant_checks.h"

#include <csignal>
#include <exception>
#include <string>

namespace game {
namespace {

// The name of the desktop entry (brivona.desktop), by which a Wayland desktop finds the icon.
constexpr const char* kDesktopId = "brivona";

int playUntilClosed(const GameVariant& variant)
{
    platform::MonotonicClock clock;
    platform::TimerService timers(clock);
    // The random service reseeds from the time it reads: a clock stopped at the seed gives the
    // same sequence every time.
    platform::VirtualClock seedClock;
    seedClock.set(variant.seed.value_or(0));
    platform::RandomService random(variant.seed ? static_cast<const platform::Clock&>(seedClock) : clock);
    window::TForm1 form(timers, random);
    if (variant.adjustForm) {
        variant.adjustForm(form, timers);
    }

    platform::sdl::SdlWindow sdlWindow({form.Caption(), window::kApplicationTitle, kDesktopId, window::kClientWidth,
                                        window::kClientHeight, window::kWindowLeft, window::kWindowTop,
                                        &form.BomAzul.Picture().image()});
    platform::sdl::SdlBackend backend(sdlWindow);
    platform::Application application(window::kApplicationTitle, form, timers, backend);
    if (variant.checkInvariants) {
        window::checkInvariantsIfBuiltIn(application, form);
    }
    const std::shared_ptr<void> attached = variant.attach ? variant.attach(application, clock) : nullptr;
    platform::sdl::setCrashPhase("playing");
    const int status = application.run(form.Timer8);
    platform::sdl::setCrashPhase("shutting down");
    return status;
}

} // namespace

int runGame(const GameVariant& variant)
{
    // A write to a closed pipe (standard error read by nobody, the X server's socket once the
    // server is gone) must fail with EPIPE and be reported by whoever wrote, not end the game
    // silently with SIGPIPE: a lost display is an error with its own message and status 1.
#ifdef SIGPIPE // POSIX only
    std::signal(SIGPIPE, SIG_IGN);
#endif
    platform::setProgramName(variant.programName);
    platform::sdl::reportCrashes(platform::programName());
    try {
        return playUntilClosed(variant);
    } catch (const std::exception& error) {
        platform::sdl::window_system::tellOnExit(std::string(variant.programName) + ": " + error.what());
        return 1;
    }
}

} // namespace game
