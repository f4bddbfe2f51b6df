#pragma once
// What holds between any two handlers of the race, however it is played. The test, sanitizer and
// fuzz builds check it after every handler (window/invariant_checks.h); a broken invariant is a
// fault in the game, never in the player's input.

#include "race/race.h"

#include <cstdint>
#include <optional>
#include <string>

namespace race {

class RaceInvariants {
public:
    explicit RaceInvariants(const Race& race);

    // The first invariant that does not hold now, said in a sentence, or nothing. Remembers the
    // score it saw, to tell that the score never falls within a race.
    [[nodiscard]] std::optional<std::string> broken();

private:
    const Race& race_;
    std::int32_t lastScore_;
};

} // namespace race
