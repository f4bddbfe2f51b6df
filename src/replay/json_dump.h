#pragma once
// The `dump` command: the game's state as one line of JSON, keys in a fixed order (other tools
// read it; docs/replay.md lists the keys).

#include "window/headless_game.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace replay {

// One JSON object, without spaces and without a line end.
std::string dumpJson(const window::HeadlessGame& game);
// The same of any main window, at `nowMs` (the real game's, for a recording's tests).
std::string dumpJson(const window::TForm1& form, std::int64_t nowMs);

// `text` (UTF-8) as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

} // namespace replay
