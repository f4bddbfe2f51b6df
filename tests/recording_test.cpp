// brivona --record: the real event loop (Application::run) plays a scripted run on a clock that
// a test drives, with its wake-ups late at times (ticks run late and merge, input comes before a
// tick that was due) and time that moves inside handlers, as the monotonic clock does. The
// recording, played by the replay tool's runner, must end in the same state and the same
// picture. Also the few script commands that recordings need (stall, tick, input).

#include "replay/json_dump.h"
#include "replay/replay_runner.h"
#include "replay/script_recorder.h"

#include "platform/base/pad_mapping.h"
#include "platform/base/random.h"
#include "platform/loop/application.h"
#include "window/FrmBrivona.h"
#include "window/headless_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// A clock the backend below sets, which also moves on by 1 ms every `driftEvery` readings (0:
// never): a handler that reads it twice may see two different milliseconds.
class DriftingClock final : public platform::Clock {
public:
    explicit DriftingClock(int driftEvery) : driftEvery_(driftEvery) {}
    [[nodiscard]] std::int64_t nowNs() const override
    {
        if (driftEvery_ > 0 && ++reads_ % driftEvery_ == 0) {
            ++ms_;
        }
        return ms_ * kNsPerMs;
    }
    void moveTo(std::int64_t ms) { ms_ = std::max(ms_, ms); }
    [[nodiscard]] std::int64_t ms() const { return ms_; }

private:
    int driftEvery_;
    mutable std::int64_t ms_ = 0;
    mutable long reads_ = 0;
};

struct TimedInput {
    std::int64_t atMs;
    InputEvent event;
};

// Input at its moments; a wait for a deadline wakes `late` ms after it now and then.
class LateBackend final : public platform::Backend {
public:
    LateBackend(DriftingClock& clock, std::vector<TimedInput> inputs, unsigned seed, int maxLateMs, int latePercent)
        : clock_(clock), inputs_(std::move(inputs)), random_(seed), maxLateMs_(maxLateMs), latePercent_(latePercent)
    {
    }

    bool pollInput(InputEvent& event) override
    {
        if (next_ < inputs_.size() && inputs_[next_].atMs <= clock_.ms()) {
            event = inputs_[next_++].event;
            return true;
        }
        return false;
    }
    bool waitForInput(const platform::Clock&, std::optional<std::int64_t> deadlineNs) override
    {
        const std::int64_t inputMs =
            next_ < inputs_.size() ? inputs_[next_].atMs : std::numeric_limits<std::int64_t>::max();
        std::int64_t wakeMs = std::numeric_limits<std::int64_t>::max();
        if (deadlineNs) {
            const std::int64_t dueMs = (*deadlineNs + platform::Clock::kNsPerMs - 1) / platform::Clock::kNsPerMs;
            wakeMs = std::max(clock_.ms(), dueMs) + lateness();
        }
        if (inputMs <= wakeMs) {
            clock_.moveTo(inputMs);
            return true;
        }
        clock_.moveTo(wakeMs);
        if (onDeadlineWake) {
            onDeadlineWake(); // between two rounds, the tick that woke the loop not yet run
        }
        return false;
    }
    platform::BackendWindow& mainWindow() override { return window_; }
    std::function<void()> onDeadlineWake;
    std::unique_ptr<platform::BackendWindow> openDialog(const std::string&, const std::string&, int, int) override
    {
        return nullptr;
    }

private:
    std::int64_t lateness()
    {
        if (maxLateMs_ == 0 || std::uniform_int_distribution<int>(1, 100)(random_) > latePercent_) {
            return 0;
        }
        return std::uniform_int_distribution<int>(1, maxLateMs_)(random_);
    }

    struct NoScreen final : platform::BackendWindow {
        void present(const platform::Framebuffer&, const std::vector<platform::TRect>&) override {}
    };

    NoScreen window_;
    DriftingClock& clock_;
    std::vector<TimedInput> inputs_;
    std::size_t next_ = 0;
    std::mt19937 random_;
    int maxLateMs_;
    int latePercent_;
};

InputEvent pad(platform::PadInput input)
{
    return *platform::padInputEvent(platform::padMapping(input).action);
}

InputEvent mouse(Kind kind, const platform::TControl& control)
{
    const platform::TRect area = control.shownRect();
    return InputEvent::mouse(kind, area.Left + area.Width / 2, area.Top + area.Height / 2);
}

// Keys at odd moments, a new race by a click, pad presses, Space's press, character and release
// apart (it ticks "Dificuldade": every car shows, and the player's lane is hit soon), the focus
// moved away and back; then the window closes at `closeMs`.
std::vector<TimedInput> scriptedRun(const window::TForm1& form, std::int64_t closeMs)
{
    std::vector<TimedInput> inputs = {
        {3, InputEvent::of(Kind::Activated)},
        {1001, InputEvent::typed('8')}, // starts the race
        {1333, InputEvent::typed('4')},
        {1777, InputEvent::typed('6')},
        {2003, InputEvent::typed('8')},
        {2221, pad(platform::PadInput::DpadLeft)},
        {2999, mouse(Kind::MouseDown, form.Label3)},
        {3007, mouse(Kind::MouseUp, form.Label3)}, // a new race, waiting
        {3301, pad(platform::PadInput::A)},        // Enter starts it
        {3313, InputEvent::of(Kind::SpaceDown)},
        {3313, InputEvent::typed(' ')},
        {3471, InputEvent::of(Kind::SpaceUp)},
        {3999, pad(platform::PadInput::RightShoulder)},
        {4201, pad(platform::PadInput::X)},
        {4203, pad(platform::PadInput::X)},
        {4501, InputEvent::of(Kind::FocusNext)},
        {4601, InputEvent::of(Kind::Tab)},
        {4777, InputEvent::typed('5')},
    };
    std::erase_if(inputs, [closeMs](const TimedInput& input) { return input.atMs >= closeMs; });
    inputs.push_back({closeMs, InputEvent::of(Kind::Close)});
    return inputs;
}

struct RecordedRun {
    std::string script;
    std::string dump;
    std::vector<std::uint32_t> pixels;
};

struct LoopCase {
    const char* name;
    unsigned seed;
    int maxLateMs;
    int latePercent;
    int driftEvery;
    std::int64_t closeMs;
    bool crashes; // the run ends after a crash
};

std::string readWhole(std::FILE* file)
{
    std::string text;
    std::fflush(file);
    const long end = std::ftell(file);
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    std::fseek(file, end, SEEK_SET);
    return text;
}

// The recording so far, taken as the page takes it (caughtUpTo between two rounds), with the
// game's state and picture at that moment.
using Snapshots = std::vector<RecordedRun>;

RecordedRun recordRealLoop(const LoopCase& row, int snapshotEveryWake = 0, Snapshots* snapshots = nullptr)
{
    DriftingClock clock(row.driftEvery);
    platform::TimerService timers(clock);
    platform::RandomService random(clock); // reseeded from the clock, as in the game
    window::TForm1 form(timers, random);
    LateBackend backend(clock, scriptedRun(form, row.closeMs), row.seed, row.maxLateMs, row.latePercent);
    platform::Application application(window::kApplicationTitle, form, timers, backend);

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    EXPECT_NE(file, nullptr);
    replay::ScriptRecorder recorder(file.get(), "recording", {"1.0", "today", 1});
    int wakes = 0;
    if (snapshotEveryWake > 0) {
        backend.onDeadlineWake = [&] {
            if (++wakes % snapshotEveryWake != 0) {
                return;
            }
            recorder.caughtUpTo(timers.nowMs(), timers.nextDeadline());
            const platform::Framebuffer& frame = application.frame();
            snapshots->push_back(
                {readWhole(file.get()), replay::dumpJson(form, clock.ms()),
                 std::vector<std::uint32_t>(frame.data(), frame.data() + frame.width() * frame.height())});
        };
    }
    {
        const replay::Recording recording(application, random, recorder);
        EXPECT_EQ(application.run(form.Timer8), 0);
    }
    EXPECT_TRUE(recorder.good());
    EXPECT_EQ(form.state().Velocidade == -30, row.crashes) << "the run is not the one this case is for";

    RecordedRun run;
    run.script = readWhole(file.get());
    run.dump = replay::dumpJson(form, clock.ms());
    const platform::Framebuffer& frame = application.frame();
    run.pixels.assign(frame.data(), frame.data() + static_cast<std::ptrdiff_t>(frame.width()) * frame.height());
    return run;
}

std::size_t linesStartingWith(const std::string& script, const std::string& start)
{
    std::size_t count = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        count += line.rfind(start, 0) == 0 ? 1 : 0;
    }
    return count;
}

const LoopCase kLoops[] = {
    {"OnTime", 1, 0, 0, 0, 20001, true},
    {"LateWakeUps", 2, 40, 30, 0, 20001, true},
    {"ManyLateWakeUpsAndTimeInsideHandlers", 3, 12, 60, 5, 20001, true},
    {"ClosedMidRace", 4, 25, 30, 3, 3901, false},
};

// brivona-replay's runner plays `script`, then dumps: the same state and picture as `run`'s.
void expectReplaysTo(const std::string& script, const RecordedRun& run)
{
    std::ostringstream out;
    std::ostringstream err;
    replay::Runner runner("recording", out, err);
    std::istringstream lines(script + "dump\n");
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(runner.runLine(line), std::nullopt) << err.str();
    }
    EXPECT_EQ(out.str(), run.dump + "\n");
    const platform::Framebuffer& frame = runner.game().frame();
    EXPECT_TRUE(std::equal(run.pixels.begin(), run.pixels.end(), frame.data())) << "the last picture differs";
}

class RecordingTest : public testing::TestWithParam<LoopCase> {};

TEST_P(RecordingTest, ReplaysToTheSameStateAndPicture)
{
    const LoopCase& row = GetParam();
    const RecordedRun run = recordRealLoop(row);
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_GE(run.script.size(), 6u);
    ASSERT_EQ(run.script.substr(run.script.size() - 6), "close\n") << run.script;
    EXPECT_EQ(run.script.rfind("# brivona 1.0 recording, today, window scale 1\n", 0), 0u);
    EXPECT_GT(linesStartingWith(run.script, "draws "), 1u) << "the race start's draws and a respawn's";
    if (row.maxLateMs > 0) {
        // The loop ran late: what the replay cannot do by itself is in the recording.
        EXPECT_GT(linesStartingWith(run.script, "stall "), 0u);
        EXPECT_GT(linesStartingWith(run.script, "tick"), 0u);
    }

    expectReplaysTo(run.script.substr(0, run.script.size() - 6), run);
}

INSTANTIATE_TEST_SUITE_P(Recording, RecordingTest, testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param.name); });

// The page takes the recording as it stands, between two rounds, often with a tick due and not yet
// run (a late wake-up): each such recording replays to the game of that moment, and the recording
// goes on as before after it.
TEST(Recording, TakenBetweenRoundsItReplaysToThatMoment)
{
    Snapshots snapshots;
    const RecordedRun run = recordRealLoop(kLoops[1], 97, &snapshots);
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_GE(snapshots.size(), 5u);
    std::size_t stalled = 0;
    for (const RecordedRun& snapshot : snapshots) {
        SCOPED_TRACE("the recording taken after " + std::to_string(snapshot.script.size()) + " characters");
        const std::string last = snapshot.script.substr(snapshot.script.rfind('\n', snapshot.script.size() - 2) + 1);
        stalled += last.rfind("stall ", 0) == 0 ? 1 : 0;
        expectReplaysTo(snapshot.script, snapshot);
    }
    EXPECT_GT(stalled, 0u) << "no recording was taken with a tick due";
    expectReplaysTo(run.script.substr(0, run.script.size() - 6), run);
}

// Within one millisecond the loop may take input, then a tick that was due, then more input: the
// recording must run that tick between them. Here the second key shifts up, which restarts the
// track's timer; run after it instead, the tick due at 10 ms would not run at all.
TEST(Recording, ATickBetweenTwoInputsOfItsMillisecond)
{
    window::HeadlessGame real;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_NE(file, nullptr);
    replay::ScriptRecorder recorder(file.get(), "recording", {"1.0", "today", 1});
    {
        const replay::Recording recording(real.application, real.random, recorder);
        for (const std::uint32_t interval : {0, 0, 0, 30, 0, 0, 0}) {
            real.random.queueDraw(interval);
        }
        real.type('a');                             // the race starts at 0 ms: the track is due at 10
        real.clock.set(10);                         // and is waiting when
        real.type('6');                             // this key comes first;
        ASSERT_TRUE(real.application.runDueTick()); // then the track ticks,
        real.type('8');                             // and then this key shifts up, in the same millisecond
        real.wait(100);
        real.input(InputEvent::of(Kind::Close));
    }
    std::string script;
    std::rewind(file.get());
    for (int c = std::fgetc(file.get()); c != EOF; c = std::fgetc(file.get())) {
        script += static_cast<char>(c);
    }
    std::ostringstream out;
    std::ostringstream err;
    replay::Runner runner("recording", out, err);
    std::istringstream lines(script.substr(0, script.rfind("close\n")) + "dump\n");
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(runner.runLine(line), std::nullopt) << err.str();
    }
    EXPECT_EQ(out.str(), replay::dumpJson(real) + "\n") << script;
}

// What stall, tick and input do on their own, where the recordings above only show that they
// agree with the loop.
TEST(RecordingCommands, StallLeavesTicksWaitingAndTickMergesThem)
{
    window::HeadlessGame game;
    for (int lane = 0; lane < 7; ++lane) {
        game.random.queueDraw(lane == 0 ? 20 : 0); // only Carro1 moves, every 20 ms
    }
    game.type('a');
    const int top = game.form.Carro1.Top();
    game.stall(65); // three periods of Carro1 and six of the track missed
    EXPECT_EQ(game.form.Carro1.Top(), top);
    EXPECT_EQ(game.form.state().Percurso, 1);
    ASSERT_TRUE(game.tick()); // the track's, due first (at 10), once for its six periods
    EXPECT_EQ(game.form.state().Percurso, 2);
    EXPECT_EQ(game.form.Carro1.Top(), top);
    EXPECT_EQ(game.form.Timer8.nextDue(), 70) << "the schedule keeps its phase";
    ASSERT_TRUE(game.tick()); // Carro1's, due at 20, once for its three periods
    EXPECT_EQ(game.form.Carro1.Top(), top + 5);
    EXPECT_EQ(game.form.Timer1.nextDue(), 80);
    EXPECT_FALSE(game.tick()) << "nothing more is due at 65";
}

TEST(RecordingCommands, SpaceComesApartAsTheWindowTakesIt)
{
    window::HeadlessGame game;
    game.input(InputEvent::of(Kind::SpaceDown));
    game.input(InputEvent::typed(' ')); // starts the race; the check box waits for the release
    EXPECT_FALSE(game.form.CheckBox1.Checked());
    game.input(InputEvent::of(Kind::SpaceUp));
    EXPECT_TRUE(game.form.CheckBox1.Checked());
    game.input(InputEvent::typed(' ')); // a character alone, as a held space repeats it
    EXPECT_TRUE(game.form.CheckBox1.Checked());
}

} // namespace

// A recording that cannot be written (a full disk) is said once, and the game goes on without it.
TEST(RecordingCommands, AFailedWriteIsSaidOnceAndTheGameGoesOn)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> full(std::fopen("/dev/full", "w"), &std::fclose);
    ASSERT_NE(full, nullptr);
    std::ostringstream err;
    std::streambuf* const saved = std::cerr.rdbuf(err.rdbuf());
    {
        window::HeadlessGame game;
        replay::ScriptRecorder recorder(full.get(), "/dev/full", {"1.0", "today", 1});
        const replay::Recording recording(game.application, game.random, recorder);
        game.type('8');
        game.wait(1000);
        game.type('4');
        EXPECT_FALSE(recorder.good());
        EXPECT_EQ(game.form.state().Velocidade, 5) << "the race runs on";
    }
    std::cerr.rdbuf(saved);
    EXPECT_EQ(err.str(), "brivona: cannot write the recording to \"/dev/full\": No space left on device; the game "
                         "goes on without it\n");
}
