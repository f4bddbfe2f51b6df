/*
 * Plays a recorded script in a real window. The script is first read whole into numbered commands,
 * so a malformed line is reported before anything is shown. A headless game then runs those
 * commands while its picture is mirrored to the window, and its pace callback blocks until real
 * time has caught up with the virtual clock. Closing the window is noticed inside that wait and
 * travels out as an exception, through whatever command is running, to the end of the show.
 */
#include "play_recording.h"

#include "command_line.h"
#include "game_main.h"
#include "replay/line_reader.h"
#include "replay/message_text.h"
#include "replay/script_player.h"

#include "platform/base/random.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_system.h"
#include "window/headless_game.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace game {
namespace {

// Thrown, not returned, because a close can be noticed inside the pace callback, which has no way
// to hand a result back to showRecording.
struct WindowClosed {};

// Holds the virtual clock back to the real one: virtual millisecond m is shown m ms after the
// show began. Meanwhile the window's own events are taken: a close ends the show (WindowClosed),
// lost pixels are painted again, and the player's input goes nowhere.
class Pacer {
public:
    Pacer(platform::sdl::SdlBackend& screen, window::HeadlessGame& game) : screen_(screen), game_(game) {}

    void waitUntil(std::int64_t virtualMs)
    {
        // Deadlines count from the clock's zero, not from the previous wait, so delays do not add
        // up: if the picture for 100 ms came at 130, the one for 150 waits only 20 ms more.
        const std::int64_t deadlineNs = virtualMs * platform::Clock::kNsPerMs;
        // Taken even when the deadline has already passed and the loop below does not run;
        // otherwise a show running late would not notice a close.
        takeWindowEvents();
        while (clock_.nowNs() < deadlineNs) {
            if (screen_.waitForInput(clock_, deadlineNs)) {
                takeWindowEvents();
            }
        }
    }

    // Returns only by throwing WindowClosed, so nothing placed after a call to it runs.
    void untilClosed()
    {
        while (true) {
            if (screen_.waitForInput(clock_, std::nullopt)) {
                takeWindowEvents();
            }
        }
    }

private:
    void takeWindowEvents()
    {
        platform::InputEvent event;
        while (screen_.pollInput(event)) {
            if (event.kind == platform::InputEvent::Kind::Close) {
                throw WindowClosed{};
            }
            if (event.kind == platform::InputEvent::Kind::Expose) {
                game_.input(event);
            }
        }
    }

    // Both are borrowed and must outlive the pacer.
    platform::sdl::SdlBackend& screen_;
    window::HeadlessGame& game_;
    platform::MonotonicClock clock_;
};

// Expects the name already escaped and the line already quoted. The result starts afresh, so
// commands read before the bad line are dropped.
Recorded malformedAt(const std::string& name, std::size_t number, const std::string& quotedLine, const std::string& why)
{
    Recorded recorded;
    recorded.error = name;
    recorded.error += ':' + std::to_string(number) + ": malformed line ";
    recorded.error += quotedLine;
    recorded.error += ": ";
    recorded.error += why;
    recorded.status = kExitUsage;
    return recorded;
}

} // namespace

// Stops at the first fault. After a read error the lines read so far stay in the result, so
// callers must look at `error` before using `lines`.
Recorded readRecording(const std::string& path)
{
    Recorded recorded;
    const std::string name = replay::escapedForMessage(path);
    // The C standard does not oblige fopen to set errno; clearing it keeps a stale code out of the
    // message, and EIO stands in when none was set.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (in == nullptr) {
        recorded.error = "cannot open " + name + ": " + std::strerror(errno != 0 ? errno : EIO);
        recorded.status = 1;
        return recorded;
    }
    replay::LineReader reader(in.get());
    std::string line;
    std::uint64_t length = 0;
    std::size_t number = 0;
    replay::LineReader::Result result = replay::LineReader::Result::Line;
    while ((result = reader.next(line, length)) == replay::LineReader::Result::Line) {
        ++number;
        // The reader keeps only the start of an overlong line but counts all of it. Checking
        // before parsing keeps a cut-off command from being taken for a whole one.
        if (length > line.size()) {
            return malformedAt(name, number, replay::quotedForMessage(line, replay::kMessageTextLimit, length),
                               replay::overlongLineError());
        }
        replay::ParsedLine parsed = replay::parseLine(line);
        if (parsed.kind == replay::ParsedLine::Kind::Malformed) {
            return malformedAt(name, number, replay::quotedForMessage(replay::withoutLineEnd(line)), parsed.error);
        }
        // Other kinds carry no command and are skipped, yet they were counted above, so messages
        // give the line's place in the file.
        if (parsed.kind == replay::ParsedLine::Kind::Command) {
            recorded.lines.push_back({number, std::string(replay::withoutLineEnd(line)), std::move(parsed.command)});
        }
    }
    if (result == replay::LineReader::Result::Error) {
        recorded.error = "cannot read " + name + ": " + std::strerror(reader.error());
        recorded.status = 1;
    }
    return recorded;
}

int showRecording(const Recorded& recorded, const std::string& path, const char* programName)
{
    window::HeadlessGame game;
    // The window takes its caption and a picture from the form, so the game has to be built first.
    platform::sdl::SdlWindow sdlWindow({game.form.Caption(), window::kApplicationTitle, kDesktopId,
                                        window::kClientWidth, window::kClientHeight, window::kWindowLeft,
                                        window::kWindowTop, &game.form.BomAzul.Picture().image()});
    platform::sdl::SdlBackend screen(sdlWindow);
    Pacer pacer(screen, game);
    game.backend.showOn(&screen.mainWindow());
    game.pace = [&pacer](std::int64_t atMs) { pacer.waitUntil(atMs); };
    // Paints the whole first picture before any command runs, as the form was built before the
    // window was attached.
    game.form.scene().invalidateAll();
    game.application.repaint();

    // Its callers return at once, so a recording that does not fit ends the show without waiting
    // for a close.
    const auto doesNotFit = [&](const RecordedLine& line, const std::string& why) {
        platform::sdl::window_system::tellOnExit(std::string(programName) + ": " + replay::escapedForMessage(path) +
                                                 ':' + std::to_string(line.number) + ": " + why);
        return kExitRecordingDoesNotFit;
    };
    // The outer try ends the show on a close, during a command or the final wait; the inner one
    // sits within the loop so that a bad draw can be reported with its line.
    try {
        for (const RecordedLine& line : recorded.lines) {
            try {
                const replay::Played played = replay::play(game, line.command, false);
                // A script that closes the game ends only the replay: the break leads to
                // untilClosed, which keeps the last picture up.
                if (played == replay::Played::Closed) {
                    break;
                }
                if (played == replay::Played::NoTickDue) {
                    return doesNotFit(line, "no tick is due at t=" + std::to_string(game.clock.nowMs()) +
                                                " ms: the recording does not fit the game");
                }
                if (played == replay::Played::PastDrawsLimit) {
                    return doesNotFit(line, "malformed line " + replay::quotedForMessage(line.text) +
                                                ": the queue of draws would hold more than " +
                                                std::to_string(replay::kMaxQueuedDraws) + " numbers, its limit");
                }
                if (played == replay::Played::PastClockLimit) {
                    return doesNotFit(line, "malformed line " + replay::quotedForMessage(line.text) +
                                                ": the clock would pass " + std::to_string(replay::kMaxClockMs) +
                                                " ms, its limit");
                }
            } catch (const platform::QueuedDrawOutOfRange& draw) {
                // Random(2), for example, yields 0 or 1, so a queued 2 reads "queued draw 2 is not
                // below 2".
                return doesNotFit(line, "queued draw " + std::to_string(draw.value) + " is not below " +
                                            std::to_string(draw.limit) +
                                            " (at t=" + std::to_string(game.clock.nowMs()) + " ms, running " +
                                            replay::quotedForMessage(line.text) + ")");
            }
            // The pacer passes on only Expose events, so the player cannot dismiss a box; it has
            // to be closed here before the next line.
            game.closeErrorBoxes();
        }
        pacer.untilClosed();
    } catch (const WindowClosed&) {
    }
    game.backend.showOn(nullptr);
    return 0;
}

} // namespace game
