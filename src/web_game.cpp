#include "web_game.h"

#include "platform/base/program_name.h"
#include "platform/sdl/web/page_clock.h"
#include "platform/sdl/web/page_failure.h"
#include "platform/sdl/web/web_backend.h"
#include "platform/sdl/web/web_canvas.h"
#include "platform/sdl/web/web_loop.h"
#include "replay/script_recorder.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <optional>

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

// The race as it goes, as brivona --record writes it on the desktop, kept in the page's memory for
// its "Baixar a gravação" button (page.js), from the moment the game starts.
struct PageRecording {
    explicit PageRecording(WebGame& web) : web(web)
    {
        if (file == nullptr) {
            std::fprintf(stderr, "%s: the race cannot be recorded on this page: no memory for it\n",
                         platform::programName());
            return;
        }
        recorder.emplace(file, "the page's memory",
                         replay::RecordingHeader{BRIVONA_VERSION, replay::utcNow(), web.canvas.scale()});
        recording.emplace(web.application.application, web.game.random, *recorder);
    }

    // The recording up to now, or null when there is none.
    const char* text()
    {
        if (!recorder || !recorder->good()) {
            return nullptr;
        }
        recorder->caughtUpTo(web.game.timers.nowMs(), web.game.timers.nextDeadline());
        return written;
    }

    WebGame& web;
    char* written = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&written, &size); // flushed at every line: `written` is whole
    std::optional<replay::ScriptRecorder> recorder;
    std::optional<replay::Recording> recording;
};

PageRecording* pageRecording = nullptr;

} // namespace

int startWebGame(const window::GameVariant& variant)
{
    platform::setProgramName(variant.programName);
    try {
        // Kept for the page's lifetime: the call backs run it after main() has returned.
        static WebGame* web = new WebGame(variant); // NOLINT(cppcoreguidelines-owning-memory)
        pageRecording = new PageRecording(*web);    // NOLINT(cppcoreguidelines-owning-memory)
        web->loop.start(web->game.form.Timer8);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", platform::programName(), error.what());
        platform::sdl::tellPage(error.what(), true);
        return 1;
    }
    return 0;
}

} // namespace game

// For page.js: the race recorded so far (ASCII), or null when it cannot be had (said on the
// console when it stopped).
extern "C" EMSCRIPTEN_KEEPALIVE const char* brivona_recording()
{
    return game::pageRecording != nullptr ? game::pageRecording->text() : nullptr;
}
