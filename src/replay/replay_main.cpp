// brivona-replay [SCRIPT]: plays a replay script (from SCRIPT, or standard input) against the
// whole game, headless, on a virtual clock, and prints one JSON line per `dump`. See
// docs/replay.md.

#include "replay/message_text.h"
#include "replay/replay_runner.h"

#include <cerrno>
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

// Reads the script a line at a time, NUL bytes included, and tells a read error from the end.
int play(std::FILE* in, const std::string& scriptName)
{
    replay::Runner runner(scriptName, std::cout, std::cerr);
    int status = replay::kExitOk;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    const std::unique_ptr<char*, void (*)(char**)> owner(&buffer, [](char** b) { std::free(*b); });
    int readError = 0;
    while (true) {
        errno = 0;
        const ssize_t length = ::getline(&buffer, &capacity, in);
        if (length < 0) {
            if (std::ferror(in) || errno == ENOMEM) {
                readError = errno != 0 ? errno : EIO;
            } // else the end of the script
            break;
        }
        std::string_view line(buffer, static_cast<std::size_t>(length));
        if (line.ends_with('\n')) {
            line.remove_suffix(1);
        }
        if (const std::optional<int> end = runner.runLine(line)) {
            status = *end;
            break;
        }
    }
    if (status == replay::kExitOk && readError != 0) {
        report("cannot read " + replay::escapedForMessage(scriptName) + ": " + std::strerror(readError));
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
