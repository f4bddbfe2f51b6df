#include "web_game.h"

#include "platform/base/clock.h"
#include "platform/base/program_name.h"
#include "platform/base/random.h"
#include "platform/loop/application.h"
#include "platform/sdl/web/web_backend.h"
#include "platform/sdl/web/web_canvas.h"
#include "platform/sdl/web/web_loop.h"
#include "window/invariant_checks.h"

#include <cstdio>
#include <exception>

namespace game {
namespace {

struct WebGame {
    explicit WebGame(const WebVariant& variant)
        : random(variant.seed ? static_cast<const platform::Clock&>(seedClock) : clock)
    {
        seedClock.set(variant.seed.value_or(0));
        if (variant.adjustForm) {
            variant.adjustForm(form, timers);
        }
    }

    platform::MonotonicClock clock;
    platform::TimerService timers{clock};
    // The random service reseeds from the time it reads: a clock stopped at the seed gives the
    // same sequence every time.
    platform::VirtualClock seedClock;
    platform::RandomService random;
    window::TForm1 form{timers, random};
    // The tab shows the application title, as the taskbar does on the desktop.
    platform::sdl::WebCanvas canvas{window::kApplicationTitle, window::kClientWidth, window::kClientHeight};
    platform::sdl::WebBackend backend{canvas};
    platform::Application application{window::kApplicationTitle, form, timers, backend};
    platform::sdl::WebLoop loop{application, backend, clock};
    std::shared_ptr<void> attached;
};

} // namespace

int startWebGame(const WebVariant& variant)
{
    try {
        // Kept for the page's lifetime: the call backs run it after main() has returned.
        static WebGame* game = new WebGame(variant); // NOLINT(cppcoreguidelines-owning-memory)
        if (variant.attach) {
            game->attached = variant.attach(game->application, game->clock);
        }
        if (variant.checkInvariants) {
            window::checkInvariantsIfBuiltIn(game->application, game->form);
        }
        game->loop.start(game->form.Timer8);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", platform::programName(), error.what());
        return 1;
    }
    return 0;
}

} // namespace game
