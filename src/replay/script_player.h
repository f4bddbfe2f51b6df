#pragma once
// Carries out a script's commands on the whole game headless (window::HeadlessGame): what the
// replay tool and the game's own player (brivona --play) share, so that both run a recording the
// same way. The tool's own output (dump, shot) is its caller's.

#include "replay/script.h"
#include "window/headless_game.h"

namespace replay {

enum class Played {
    Done,           // carried out; the run goes on
    Closed,         // `close`: the run ends here
    NoTickDue,      // `tick` found no tick due: the script does not fit the game
    PastClockLimit, // a `wait` or `stall` would take the clock past kMaxClockMs
    Output,         // `dump` or `shot`: the caller's to carry out
};

// `fastForward`: a wait over a settled race takes its ticks at once (the tool); without it every
// tick runs, as a player that shows them needs. A queued draw not below its n raises
// platform::QueuedDrawOutOfRange.
Played play(window::HeadlessGame& game, const Command& command, bool fastForward);

} // namespace replay
