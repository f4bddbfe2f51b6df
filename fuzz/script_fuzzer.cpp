// Fuzzes the replay script reader and runner: the input is a script. Every line is read as the
// tool reads it and run against the whole game, with the race's invariants checked after every
// handler. Whatever the bytes, what the runner writes on its error stream must be printable text
// of a bounded length. Shots are not written (no files from a fuzzer) and the virtual time of one
// input is bounded, so that an input stays fast; game_fuzzer covers waits of days.

#include "replay/replay_runner.h"
#include "replay/script.h"
#include "window/invariant_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <variant>

namespace {

constexpr std::int64_t kVirtualTimeBudgetMs = 10 * 60 * 1000;
constexpr std::size_t kLongestMessage = 1000;

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "script_fuzzer: %s: %.*s\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

// Printable ASCII, or bytes of UTF-8 sequences above ASCII; a newline only at a line's end.
void checkPrintable(std::string_view messages)
{
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const auto c = static_cast<unsigned char>(messages[i]);
        if (c == '\n') {
            if (i - lineStart > kLongestMessage) {
                fail("a message longer than the limit", messages.substr(lineStart, 200));
            }
            lineStart = i + 1;
        } else if (c < 0x20 || c == 0x7F) {
            fail("a control byte in a message", messages.substr(lineStart));
        }
    }
    if (lineStart != messages.size()) {
        fail("a message without its newline", messages.substr(lineStart));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream out;
    std::ostringstream err;
    replay::Runner runner("<fuzz>", out, err);
    std::int64_t waited = 0;
    std::string_view script(reinterpret_cast<const char*>(data), size);
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);

        const replay::ParsedLine parsed = replay::parseLine(line);
        if (parsed.kind == replay::ParsedLine::Kind::Command) {
            if (std::holds_alternative<replay::Shot>(parsed.command)) {
                continue;
            }
            if (const auto* wait = std::get_if<replay::Wait>(&parsed.command)) {
                if (wait->ms > kVirtualTimeBudgetMs - waited) {
                    continue;
                }
                waited += wait->ms;
            }
        }
        const std::optional<int> status = runner.runLine(line);
        checkPrintable(err.str());
        if (status) {
            break;
        }
    }
    return 0;
}
