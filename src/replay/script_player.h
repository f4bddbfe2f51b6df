#pragma once
// Carries out a script's commands on the whole game headless (window::HeadlessGame): what the
// replay tool and the game's own player (brivona --play) share, so that both run a recording the
// same way. The tool's own output (dump, shot) is its caller's.

#include "replay/script.h"
#include "window/headless_game.h"

#include <cstddef>

namespace replay {

// The most draws the queue holds at once (`draws`): 2^24 numbers, 64 MiB, room for more than two
// of the longest lines of draws, so that a script of draws without end cannot take all memory.
inline constexpr std::size_t kMaxQueuedDraws = std::size_t{1} << 24;

enum class Played {
    Done,           // carried out; the run goes on
    Closed,         // `close`: the run ends here
    NoTickDue,      // `tick` found no tick due: the script does not fit the game
    PastClockLimit, // a `wait` or `stall` would take the clock past kMaxClockMs
    PastDrawsLimit, // a `draws` would take the queue past kMaxQueuedDraws
    Output,         // `dump` or `shot`: the caller's to carry out
};

// `fastForward`: a wait over a settled race takes its ticks at once (the tool); without it every
// tick runs, as a player that shows them needs. A queued draw not below its n raises
// platform::QueuedDrawOutOfRange.
Played play(window::HeadlessGame& game, const Command& command, bool fastForward);

} // namespace replay
