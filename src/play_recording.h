#pragma once
// brivona --play FILE: a recorded race (or any brivona-replay script) shown in the game's window
// at its own pace. The script runs as brivona-replay runs it (replay/script_player.h), on a
// virtual clock that the player holds back to the real one, so the window shows the same
// pictures the recorded game showed; the player's keys and clicks are not the race's and go
// nowhere, but closing the window ends the show. At the script's end the window stays on its
// last picture until closed.

#include "replay/script.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

inline constexpr int kExitRecordingDoesNotFit = 2; // as a malformed line: the file is at fault

struct RecordedLine {
    std::size_t number; // counted from 1, blank lines and comments included
    std::string text;   // as written, without its line end: quoted when a message names it
    replay::Command command;
};

// The whole file, read and checked before any window opens. Empty `error` when it is good; else
// the one line to say (without the program's name) and the exit status: 1 when the file cannot
// be read, 2 for a malformed line.
struct Recorded {
    std::vector<RecordedLine> lines;
    std::string error;
    int status = 0;
};
Recorded readRecording(const std::string& path);

// Shows it and gives the exit status: 0 once the window was closed, 2 when the recording turns out
// not to fit the game (a queued draw, a tick that is not due), said in one line with the line's
// number. Throws what the window's start-up throws.
int showRecording(const Recorded& recorded, const std::string& path, const char* programName);

} // namespace game
