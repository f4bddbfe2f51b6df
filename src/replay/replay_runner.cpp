/*
 * Carries out a script one line at a time against a single game that lives as long as the Runner.
 * Each line is counted, quoted for messages, parsed and executed; an empty result means that the
 * run goes on, a number is the exit status to end with. Dumps go to one stream, failures and notes
 * about the game's error boxes to the other. The caller should stop at the first status it gets.
 */
#include "replay/replay_runner.h"

#include "replay/json_dump.h"
#include "replay/message_text.h"
#include "replay/png_shot.h"
#include "replay/script_player.h"

#include "platform/base/input.h"
#include "platform/base/random.h"

namespace replay {

Runner::Runner(std::string_view scriptName, std::ostream& out, std::ostream& err)
    : scriptName_(escapedForMessage(scriptName)), out_(out), err_(err)
{
    // The game has already started up as a member by now, and lineNumber_ is still 0, which makes
    // any box found here a start-up note.
    reportErrorBoxes();
}

std::optional<int> Runner::runLine(std::string_view line)
{
    // Blank and comment lines count too, so the numbers in messages match the script's own. Number
    // and text are set before parsing because the failure messages below use both.
    ++lineNumber_;
    lineText_ = quotedForMessage(withoutLineEnd(line));
    const ParsedLine parsed = parseLine(line);
    switch (parsed.kind) {
    case ParsedLine::Kind::Skip:
        return std::nullopt;
    case ParsedLine::Kind::Malformed:
        return fail(kExitMalformed, "malformed line " + lineText_ + ": " + parsed.error);
    case ParsedLine::Kind::Command:
        break;
    }
    try {
        const std::optional<int> status = execute(parsed.command);
        // Runs after failed commands as well, so a box raised by the line is still reported, after
        // the failure message. A draw out of range skips it.
        reportErrorBoxes();
        return status;
    } catch (const platform::QueuedDrawOutOfRange& draw) {
        // A queued 7 where the game asks for a number below 5 reads "queued draw 7 is not below
        // 5".
        return fail(kExitDrawOutOfRange,
                    "queued draw " + std::to_string(draw.value) + " is not below " + std::to_string(draw.limit) +
                        " (the game drew below " + std::to_string(draw.limit) +
                        " at t=" + std::to_string(game_.clock.nowMs()) + " ms, running " + lineText_ + ")");
    }
}

// Never parses `start`: a command cut short could look valid. The line is still counted, and the
// run always ends here.
std::optional<int> Runner::runOverlongLine(std::string_view start, std::uint64_t length)
{
    ++lineNumber_;
    lineText_ = quotedForMessage(start, kMessageTextLimit, length);
    return fail(kExitMalformed, "malformed line " + lineText_ + ": " + overlongLineError());
}

std::optional<int> Runner::execute(const Command& command)
{
    switch (play(game_, command, true)) {
    case Played::Done:
        return std::nullopt;
    case Played::Closed:
        return kExitOk;
    case Played::NoTickDue:
        // The command itself is well formed, so this is a mismatch with the game and not
        // kExitMalformed.
        return fail(kExitDoesNotFit, "no tick is due at t=" + std::to_string(game_.clock.nowMs()) +
                                         " ms: the script does not fit the game");
    case Played::PastClockLimit:
        return fail(kExitMalformed, "malformed line " + lineText_ + ": the clock would pass " +
                                        std::to_string(kMaxClockMs) + " ms, its limit");
    case Played::PastDrawsLimit:
        return fail(kExitMalformed, "malformed line " + lineText_ + ": the queue of draws would hold more than " +
                                        std::to_string(kMaxQueuedDraws) + " numbers, its limit");
    case Played::Output:
        break;
    }
    if (std::holds_alternative<Dump>(command)) {
        // Flushing here makes a failed write show up in the check below, at the dump that met it,
        // and not some lines later.
        out_ << dumpJson(game_) << '\n' << std::flush;
        if (!out_) {
            return kExitFailure; // said by the caller, who writes to the same stream
        }
    } else {
        // Of the commands that yield Played::Output only Shot may be left here; std::get throws
        // for any other.
        const Shot& shot = std::get<Shot>(command);
        game_.application.repaint(); // nothing is pending after a command; this makes sure
        if (const std::string error = writePng(game_.frame(), shot.file); !error.empty()) {
            return fail(kExitShotFailed, "cannot write the shot to " + quotedForMessage(shot.file) + ": " + error);
        }
    }
    return std::nullopt;
}

std::optional<int> Runner::fail(int status, const std::string& message)
{
    err_ << "brivona-replay: " << scriptName_ << ':' << lineNumber_ << ": " << message << '\n' << std::flush;
    return status;
}

// An error raised inside a handler is shown in the game's error box and the game goes on; the
// replay goes on too, and says so on standard error. The box is closed at once, as by a player
// who presses Enter: the next line's input reaches the game again.
void Runner::reportErrorBoxes()
{
    game_.closeErrorBoxes();
    const auto& errors = game_.backend.errors();
    // errorBoxesSeen_ is the index of the first box not yet reported, so each is printed once.
    // This relies on the backend's list only ever growing.
    for (; errorBoxesSeen_ < errors.size(); ++errorBoxesSeen_) {
        err_ << "brivona-replay: ";
        if (lineNumber_ == 0) {
            err_ << "note: at start-up";
        } else {
            err_ << scriptName_ << ':' << lineNumber_ << ": note:";
        }
        err_ << " the game showed an error box: " << errors[errorBoxesSeen_].second << '\n';
    }
}

} // namespace replay
