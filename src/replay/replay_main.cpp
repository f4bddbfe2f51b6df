// brivona-replay [SCRIPT]: plays a replay script (from SCRIPT, or standard input) against the
// whole game, headless, on a virtual clock, and prints one JSON line per `dump`. See
// docs/replay.md.

#include "replay/replay_runner.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: brivona-replay [SCRIPT]\n"
    "Plays the replay script SCRIPT (standard input when none is named, or -) against\n"
    "the game, headless, on a virtual clock; prints one JSON line per dump. See docs/replay.md.\n";

int play(std::istream& in, const std::string& scriptName)
{
    replay::Runner runner(scriptName, std::cout, std::cerr);
    int status = replay::kExitOk;
    std::string line;
    while (std::getline(in, line)) {
        if (const std::optional<int> end = runner.runLine(line)) {
            status = *end;
            break;
        }
    }
    if (status == replay::kExitOk && in.bad()) {
        std::cerr << "brivona-replay: cannot read " << scriptName << '\n';
        status = replay::kExitFailure;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "brivona-replay: cannot write to standard output\n";
        if (status == replay::kExitOk) {
            status = replay::kExitFailure;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << kUsage;
        return replay::kExitFailure;
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return replay::kExitOk;
    }
    try {
        if (argc == 1 || std::string_view(argv[1]) == "-") {
            return play(std::cin, "<stdin>");
        }
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "brivona-replay: cannot open " << argv[1] << '\n';
            return replay::kExitFailure;
        }
        return play(file, argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "brivona-replay: " << error.what() << '\n';
        return replay::kExitFailure;
    }
}
