// brivona-replay [SCRIPT]: plays a replay script (from SCRIPT, or standard input) against the
// whole game, headless, on a virtual clock, and prints one JSON line per `dump`. See
// docs/replay.md.

#include "replay/line_reader.h"
#include "replay/message_text.h"
#include "replay/png_shot.h"
#include "replay/replay_runner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: brivona-replay [SCRIPT]\n"
    "Plays the replay script SCRIPT (standard input when none is named, or -) against\n"
    "the game, headless, on a virtual clock; prints one JSON line per dump. See docs/replay.md.\n";

void report(const std::string& message)
{
    std::cerr << "brivona-replay: " << message << '\n' << std::flush;
}

// A signal that ends the run (SA_RESETHAND: the default action is back) takes the unfinished
// shot's temporary file with it, then ends the program as it would have without this handler.
extern "C" void endWithoutUnfinishedShot(int signal)
{
    replay::removeUnfinishedShot();
    std::raise(signal);
}

void handleEndingSignals()
{
    struct sigaction action {};
    action.sa_handler = &endWithoutUnfinishedShot;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : replay::kShotEndingSignals) {
        struct sigaction before {};
        // A signal ignored by whoever started the tool (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

int play(std::FILE* in, const std::string& scriptName)
{
    replay::Runner runner(scriptName, std::cout, std::cerr);
    int status = replay::kExitOk;
    replay::LineReader reader(in);
    std::string line;
    std::uint64_t length = 0;
    replay::LineReader::Result result = replay::LineReader::Result::Line;
    while ((result = reader.next(line, length)) == replay::LineReader::Result::Line) {
        const std::optional<int> end =
            length > line.size() ? runner.runOverlongLine(line, length) : runner.runLine(line);
        if (end) {
            status = *end;
            break;
        }
    }
    if (status == replay::kExitOk && result == replay::LineReader::Result::Error) {
        report("cannot read " + replay::escapedForMessage(scriptName) + ": " + std::strerror(reader.error()));
        status = replay::kExitFailure;
    }
    std::cout.flush();
    if (!std::cout) {
        report("cannot write to standard output");
        if (status == replay::kExitOk) {
            status = replay::kExitFailure;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe on standard output is a failed write (status 1, said once), not a silent
    // death by SIGPIPE; a file-size limit is a failed shot (EFBIG, status 4), not SIGXFSZ with a
    // half-written file.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    handleEndingSignals();
    if (argc > 2) {
        std::cerr << kUsage;
        return replay::kExitFailure;
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage << std::flush;
        if (!std::cout) {
            report("cannot write to standard output");
            return replay::kExitFailure;
        }
        return replay::kExitOk;
    }
    try {
        if (argc == 1 || std::string_view(argv[1]) == "-") {
            // Checked before anything is opened: a closed descriptor 0 would otherwise be handed
            // to the first file the game opens, and the script read from it.
            if (::fcntl(STDIN_FILENO, F_GETFD) == -1) {
                report("cannot read <stdin>: standard input is closed");
                return replay::kExitFailure;
            }
            return play(stdin, "<stdin>");
        }
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(argv[1], "r"), &std::fclose);
        if (!file) {
            report("cannot open " + replay::escapedForMessage(argv[1]) + ": " + std::strerror(errno));
            return replay::kExitFailure;
        }
        return play(file.get(), argv[1]);
    } catch (const std::exception& error) {
        report(error.what());
        return replay::kExitFailure;
    }
}
