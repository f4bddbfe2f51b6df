#pragma once
// Runs a replay script, line by line, against the whole game on its virtual clock
// (window::HeadlessGame), printing the dumps and reporting errors.

#include "replay/script.h"
#include "window/headless_game.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace replay {

// The tool's exit statuses (docs/replay.md).
inline constexpr int kExitOk = 0;             // the script ended, or `close`
inline constexpr int kExitFailure = 1;        // bad command line, unreadable script, output or start-up failure
inline constexpr int kExitMalformed = 2;      // a line that is no command, or has malformed arguments
inline constexpr int kExitDrawOutOfRange = 3; // a queued draw not below the n asked for
inline constexpr int kExitDoesNotFit = 3;     // a `tick` with no tick due: the same kind of mismatch
inline constexpr int kExitShotFailed = 4;     // `shot` could not write its file

class Runner {
public:
    // Builds the game and runs its start-up (the start-up tick of Timer8 at 0 ms). `scriptName`
    // names the script in messages.
    Runner(std::string_view scriptName, std::ostream& out, std::ostream& err);

    // Runs the script's next line. Returns the exit status when the run ends with this line.
    std::optional<int> runLine(std::string_view line);

    // The script's next line is longer than kMaxLineBytes: `start` is its beginning and `length`
    // its whole size. It is malformed.
    std::optional<int> runOverlongLine(std::string_view start, std::uint64_t length);

    [[nodiscard]] const window::HeadlessGame& game() const { return game_; }

private:
    std::optional<int> execute(const Command& command);
    std::optional<int> fail(int status, const std::string& message);
    void reportErrorBoxes();

    std::string scriptName_;
    std::ostream& out_;
    std::ostream& err_;
    window::HeadlessGame game_;
    std::size_t lineNumber_ = 0;
    std::string lineText_; // the line being run, quoted for messages
    std::size_t errorBoxesSeen_ = 0;
};

} // namespace replay
