#pragma once
// The game's command line: nothing (play), --record FILE, --play FILE, --help, --version.
// Parsing only; src/brivona.cpp acts on it.

#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr int kExitUsage = 2; // a wrong command line, or a recording that cannot be played

struct CommandLine {
    enum class Action {
        Play,     // no option: the game as ever
        Record,   // --record FILE
        PlayBack, // --play FILE
        Help,     // --help, -h
        Version,  // --version
        Wrong,    // `error` says what, in one line without the program's name
    };
    Action action = Action::Play;
    std::string file;  // Record, PlayBack
    std::string error; // Wrong
};

// `args` without the program's name.
CommandLine parseCommandLine(const std::vector<std::string_view>& args);

// The usage, lines ending in newlines.
std::string usage();

} // namespace game
