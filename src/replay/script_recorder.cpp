#include "replay/script_recorder.h"

#include "replay/message_text.h"

#include "platform/base/program_name.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>

namespace replay {
namespace {

std::string characterArgument(std::uint8_t c)
{
    return c >= 0x21 && c <= 0x7E ? std::string(1, static_cast<char>(c)) : "#" + std::to_string(c);
}

} // namespace

std::string utcNow()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* utc = std::gmtime(&now); // its buffer is shared: the game has one thread that asks
    char text[32] = "an unknown time";
    if (utc != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", utc);
    }
    return text;
}

std::string scriptLineFor(const platform::InputEvent& event)
{
    using Kind = platform::InputEvent::Kind;
    switch (event.kind) {
    case Kind::Character:
        // `key #32` is a whole stroke of the space bar; the window takes its press, its
        // character and its release apart.
        return event.character == ' ' ? "input char #32" : "key " + characterArgument(event.character);
    case Kind::SpaceDown:
        return "input spacedown";
    case Kind::SpaceUp:
        return "input spaceup";
    case Kind::MouseDown:
    case Kind::MouseUp:
        return std::string(event.kind == Kind::MouseDown ? "input mousedown " : "input mouseup ") +
               std::to_string(event.x) + ' ' + std::to_string(event.y);
    case Kind::FocusNext:
        return "input focusnext";
    case Kind::FocusPrev:
        return "input focusprev";
    case Kind::Tab:
        return "input tab";
    case Kind::Activated:
        return "input activated";
    case Kind::Deactivated:
        return "input deactivated";
    case Kind::ClickTabStop:
        return "pad x"; // what a pad's X stands for, and the only way to the event
    case Kind::Close:
        return "close";
    case Kind::Expose:
        break;
    }
    return {};
}

ScriptRecorder::ScriptRecorder(std::FILE* out, std::string name, const RecordingHeader& header)
    : out_(out), name_(std::move(name))
{
    writeLine("# brivona " + header.version + " recording, " + header.date + ", window scale " +
              std::to_string(header.scale));
    writeLine("# play it back with: brivona --play FILE; headless: brivona-replay FILE");
    // The window is inactive until the window system activates it (a line of its own, below);
    // the replay starts with its window active.
    writeLine("input deactivated");
}

void ScriptRecorder::inputHandled(const platform::InputEvent& event, std::int64_t nowMs,
                                  std::optional<std::int64_t> pendingDueMs)
{
    const std::string line = scriptLineFor(event);
    if (line.empty()) {
        return;
    }
    bringTo(nowMs, pendingDueMs);
    writeDraws();
    writeLine(line);
}

void ScriptRecorder::caughtUpTo(std::int64_t nowMs, std::optional<std::int64_t> pendingDueMs)
{
    bringTo(nowMs, pendingDueMs);
    writeDraws();
}

void ScriptRecorder::bringTo(std::int64_t nowMs, std::optional<std::int64_t> pendingDueMs)
{
    if (pendingDueMs && *pendingDueMs <= nowMs) {
        // A tick is due and what comes now comes first: the replay must not run that tick yet.
        catchUpBefore(*pendingDueMs);
        stallTo(nowMs);
    } else {
        waitTo(nowMs);
    }
}

void ScriptRecorder::tickHandled(std::int64_t dueMs, std::int64_t nowMs)
{
    if (nowMs == dueMs) {
        // A `wait` runs it at the same moment, merging nothing; the line comes with the next one.
        if (nowMs - 1 - written_ >= kWaitLineEveryMs) {
            waitTo(nowMs - 1);
        }
        if (onTimeAtLastMs_ > 0 && lastOnTimeMs_ == nowMs) {
            ++onTimeAtLastMs_;
        } else {
            lastOnTimeMs_ = nowMs;
            onTimeAtLastMs_ = 1;
        }
        ++onTimeUnwritten_;
        writeDraws();
        return;
    }
    catchUpBefore(dueMs);
    stallTo(nowMs);
    writeDraws();
    writeLine("tick");
}

// Brings the replay to where the game was just before the tick due at `pendingDueMs` was left
// waiting: every tick due before it ran on time, by a `wait`; the ticks due with it that ran
// before it (earlier timers), one `tick` each.
void ScriptRecorder::catchUpBefore(std::int64_t pendingDueMs)
{
    const int atPendingMs = lastOnTimeMs_ == pendingDueMs ? onTimeAtLastMs_ : 0;
    const int below = onTimeUnwritten_ - atPendingMs;
    if (pendingDueMs - 1 > written_ || (below > 0 && pendingDueMs - 1 >= written_)) {
        waitTo(pendingDueMs - 1);
    }
    if (atPendingMs > 0) {
        stallTo(pendingDueMs);
        for (int i = 0; i < atPendingMs; ++i) {
            writeLine("tick");
        }
        onTimeUnwritten_ = 0;
        onTimeAtLastMs_ = 0;
    }
}

void ScriptRecorder::waitTo(std::int64_t ms)
{
    if (ms <= written_ && onTimeUnwritten_ == 0) {
        return;
    }
    writeLine("wait " + std::to_string(ms - written_));
    written_ = ms;
    // Ticks that ran at a later millisecond (before the one being recorded) stay for the next.
    if (lastOnTimeMs_ > ms) {
        onTimeUnwritten_ = onTimeAtLastMs_;
    } else {
        onTimeUnwritten_ = 0;
        onTimeAtLastMs_ = 0;
    }
}

void ScriptRecorder::stallTo(std::int64_t ms)
{
    if (ms > written_) {
        writeLine("stall " + std::to_string(ms - written_));
        written_ = ms;
    }
}

void ScriptRecorder::writeDraws()
{
    if (draws_.empty()) {
        return;
    }
    std::string line = "draws";
    for (const std::uint32_t value : draws_) {
        line += ' ';
        line += std::to_string(value);
    }
    draws_.clear();
    writeLine(line);
}

void ScriptRecorder::writeLine(const std::string& line)
{
    if (!good_) {
        return;
    }
    errno = 0;
    if (std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF || std::fflush(out_) != 0) {
        good_ = false;
        const int error = errno != 0 ? errno : EIO;
        std::cerr << platform::programName() << ": cannot write the recording to " << quotedForMessage(name_) << ": "
                  << std::strerror(error) << "; the game goes on without it\n"
                  << std::flush;
    }
}

Recording::Recording(platform::Application& application, platform::RandomService& random, ScriptRecorder& recorder)
    : application_(application), random_(random)
{
    application_.setRecorder(&recorder);
    random_.setDrawObserver([&recorder](std::uint32_t value) { recorder.drawn(value); });
}

Recording::~Recording()
{
    application_.setRecorder(nullptr);
    random_.setDrawObserver(nullptr);
}

} // namespace replay
