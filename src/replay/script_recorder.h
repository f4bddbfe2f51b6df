#pragma once
// brivona --record: writes the race, as the game's loop runs it, as a script that brivona-replay
// and brivona --play read (docs/replay.md, "Recording a race"). Each line is written out as soon
// as it is known, so a game that ends abruptly leaves every line before it.
//
// What is written: each input the window handled, at the loop's millisecond; each random draw
// (`draws`), so that the replay needs neither the generator nor the clock the game reseeded it
// from; and of the ticks only what the replay's `wait` would not do the same way by itself: a
// tick that ran late (`stall`, then `tick`), or one still waiting when input came first.

#include "platform/base/random.h"
#include "platform/loop/application.h"
#include "platform/loop/loop_recorder.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace replay {

// "2027-01-04 05:43:38 UTC": the moment a recording begins, for its header.
std::string utcNow();

// What the header comment says.
struct RecordingHeader {
    std::string version; // "1.0"
    std::string date;    // when the recording began, as the wiring writes it
    int scale = 1;       // the window's whole scale
};

class ScriptRecorder final : public platform::LoopRecorder {
public:
    // Writes into `out` (which the caller keeps open), naming it `name` in the one message a
    // failed write gives; the header goes out at once.
    ScriptRecorder(std::FILE* out, std::string name, const RecordingHeader& header);

    void inputHandled(const platform::InputEvent& event, std::int64_t nowMs,
                      std::optional<std::int64_t> pendingDueMs) override;
    void tickHandled(std::int64_t dueMs, std::int64_t nowMs) override;
    void drawn(std::uint32_t value) { draws_.push_back(value); }
    // Brings the recording to `nowMs` between two rounds of the loop, for a reader that takes it
    // as it stands (the page's download): the replay of what is written then ends where the game
    // is, the tick due at `pendingDueMs` (if it is due already) not yet run, as in the game.
    void caughtUpTo(std::int64_t nowMs, std::optional<std::int64_t> pendingDueMs);

    // False once a write failed (said once on stderr); nothing more is written then.
    [[nodiscard]] bool good() const { return good_; }

    // A `wait` line at least this often while ticks run on time, so that little is lost with a
    // game that ends abruptly.
    static constexpr std::int64_t kWaitLineEveryMs = 1000;

private:
    void bringTo(std::int64_t nowMs, std::optional<std::int64_t> pendingDueMs);
    void catchUpBefore(std::int64_t pendingDueMs);
    void waitTo(std::int64_t ms);
    void stallTo(std::int64_t ms);
    void writeDraws();
    void writeLine(const std::string& line);

    std::FILE* out_;
    std::string name_;
    bool good_ = true;
    std::int64_t written_ = 0; // the replay's clock once it has run the lines written
    // Ticks that ran on time since the last line that moved the replay's clock, which a `wait`
    // runs by itself; the last millisecond they ran at, and how many ran at it.
    int onTimeUnwritten_ = 0;
    std::int64_t lastOnTimeMs_ = -1;
    int onTimeAtLastMs_ = 0;
    std::vector<std::uint32_t> draws_; // taken by the handler that runs
};

// The recorder told of every handler of `application` and every draw of `random`, while it lives.
class Recording {
public:
    Recording(platform::Application& application, platform::RandomService& random, ScriptRecorder& recorder);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    platform::Application& application_;
    platform::RandomService& random_;
};

// The script line for one input event as the window handled it; empty for an event that changes
// nothing the game shows (an expose).
std::string scriptLineFor(const platform::InputEvent& event);

} // namespace replay
