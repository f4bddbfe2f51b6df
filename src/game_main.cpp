#include "game_main.h"

#include "platform/base/program_name.h"
#include "platform/sdl/crash_report.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_system.h"
#include "replay/script_recorder.h"

#include <csignal>
#include <ctime>
#include <exception>
#include <optional>
#include <string>

namespace game {
namespace {

// "2027-01-04 05:43:38 UTC": when a recording began.
std::string utcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

int playUntilClosed(const GameVariant& variant)
{
    platform::MonotonicClock clock;
    window::GameForm game(variant, clock);
    window::TForm1& form = game.form;
    platform::sdl::SdlWindow sdlWindow({form.Caption(), window::kApplicationTitle, kDesktopId, window::kClientWidth,
                                        window::kClientHeight, window::kWindowLeft, window::kWindowTop,
                                        &form.BomAzul.Picture().image()});
    platform::sdl::SdlBackend backend(sdlWindow);
    window::GameApplication application(variant, game, clock, backend);
    std::optional<replay::ScriptRecorder> recorder;
    std::optional<replay::Recording> recording;
    if (variant.recordInto != nullptr) {
        recorder.emplace(variant.recordInto, variant.recordName,
                         replay::RecordingHeader{BRIVONA_VERSION, utcNow(), sdlWindow.pointerScale()});
        recording.emplace(application.application, game.random, *recorder);
    }
    platform::sdl::setCrashPhase("playing");
    const int status = application.application.run(form.Timer8);
    platform::sdl::setCrashPhase("shutting down");
    return status;
}

} // namespace

int runGame(const GameVariant& variant)
{
    return runInGameShell(variant.programName, [&variant] { return playUntilClosed(variant); });
}

int runInGameShell(const char* programName, const std::function<int()>& body)
{
    // A write to a closed pipe (standard error read by nobody, the X server's socket once the
    // server is gone) must fail with EPIPE and be reported by whoever wrote, not end the game
    // silently with SIGPIPE: a lost display is an error with its own message and status 1.
#ifdef SIGPIPE // POSIX only
    std::signal(SIGPIPE, SIG_IGN);
#endif
    platform::setProgramName(programName);
    platform::sdl::reportCrashes(platform::programName());
    try {
        return body();
    } catch (const std::exception& error) {
        platform::sdl::window_system::tellOnExit(std::string(programName) + ": " + error.what());
        return 1;
    }
}

} // namespace game
