#include "game_main.h"

#include "platform/base/program_name.h"
#include "platform/sdl/crash_report.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_system.h"
#include "replay/script_recorder.h"

#include <csignal>
#include <exception>
#include <optional>
#include <string>

namespace game {
namespace {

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
                         replay::RecordingHeader{BRIVONA_VERSION, replay::utcNow(), sdlWindow.pointerScale()});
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
