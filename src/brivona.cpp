// Brivona: the program's entry (the game itself is in game_main.h): the command line
// (command_line.h), then the game, a recording of it, or a recording shown.

#include "command_line.h"
#include "game_main.h"
#include "play_recording.h"
#include "replay/message_text.h"

#include "platform/base/program_name.h"
#include "platform/sdl/window_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

void tell(const std::string& line)
{
    platform::sdl::window_system::tellOnExit(std::string(platform::programName()) + ": " + line);
}

// --help and --version: what was asked for, on standard output.
int print(const std::string& text)
{
    if (!platform::sdl::window_system::tellAsked(text)) {
        tell("cannot write to standard output");
        return 1;
    }
    return 0;
}

int record(const std::string& path)
{
    // Opened before the window: a file that cannot be written ends the game before it starts.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!file) {
        tell("cannot write the recording to " + replay::quotedForMessage(path) + ": " + std::strerror(errno));
        return 1;
    }
    game::GameVariant variant;
    variant.recordInto = file.get();
    variant.recordName = path;
    return game::runGame(variant);
}

int playBack(const std::string& path)
{
    const game::Recorded recorded = game::readRecording(path);
    if (!recorded.error.empty()) {
        tell(recorded.error);
        return recorded.status;
    }
    return game::runInGameShell(platform::programName(),
                                [&] { return game::showRecording(recorded, path, platform::programName()); });
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const game::CommandLine line = game::parseCommandLine(args);
    switch (line.action) {
    case game::CommandLine::Action::Play:
        return game::runGame(game::GameVariant{});
    case game::CommandLine::Action::Record:
        return record(line.file);
    case game::CommandLine::Action::PlayBack:
        return playBack(line.file);
    case game::CommandLine::Action::Help:
        return print(game::usage());
    case game::CommandLine::Action::Version:
        return print(std::string(platform::programName()) + ' ' + BRIVONA_VERSION + '\n');
    case game::CommandLine::Action::Wrong:
        break;
    }
    std::string text = std::string(platform::programName()) + ": " + line.error + '\n' + game::usage();
    text.pop_back(); // the line end is tellOnExit's
    platform::sdl::window_system::tellOnExit(text);
    return game::kExitUsage;
}
