#include "web_game.h"

#include "platform/base/program_name.h"
#include "platform/sdl/web/page_clock.h"
#include "platform/sdl/web/page_failure.h"
#include "platform/sdl/web/web_backend.h"
#include "platform/sdl/web/web_canvas.h"
#include "platform/sdl/web/web_loop.h"

#include <cstdio>
#include <exception>

namespace game {
namespace {

struct WebGame {
    explicit WebGame(const window::GameVariant& variant)
        : game(variant, clock), application(variant, game, clock, backend)
    {
    }

    platform::MonotonicClock monotonic;
    // The game's time, which stands still while the page is hidden (web_loop.h).
    platform::sdl::PageClock clock{monotonic};
    window::GameForm game;
    // The tab shows the application title, as the taskbar does on the desktop.
    platform::sdl::WebCanvas canvas{window::kApplicationTitle, window::kClientWidth, window::kClientHeight};
    platform::sdl::WebBackend backend{canvas};
    window::GameApplication application;
    platform::sdl::WebLoop loop{application.application, backend, clock};
};

} // namespace

int startWebGame(const window::GameVariant& variant)
{
    platform::setProgramName(variant.programName);
    try {
        // Kept for the page's lifetime: the call backs run it after main() has returned.
        static WebGame* web = new WebGame(variant); // NOLINT(cppcoreguidelines-owning-memory)
        web->loop.start(web->game.form.Timer8);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", platform::programName(), error.what());
        platform::sdl::tellPage(error.what(), true);
        return 1;
    }
    return 0;
}

} // namespace game
