#pragma once
// The replay script's language: one command a line. This file only reads lines; it knows nothing
// of the game. See docs/replay.md for the commands and their limits.

#include "platform/base/input.h"
#include "platform/base/pad_mapping.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace replay {

// The largest value the virtual clock may reach: 2^53 - 1 ms, so that "t" in a dump is exact in
// any JSON reader, doubles included.
inline constexpr std::int64_t kMaxClockMs = (std::int64_t{1} << 53) - 1;

// The longest line a script may hold, in bytes without its newline: 16 MiB, room for about five
// million draws on one line. A longer one is malformed; the reader keeps no more of it than this.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 24;

struct Wait {
    std::int64_t ms; // 0 .. kMaxClockMs
};
struct Key {
    std::uint8_t character; // one Windows-1252 byte, as the keyboard delivers it
};
struct Pad {
    platform::PadInput button; // one press and release, by SDL's name for the button
};
struct ClickNovo {};
struct Toggle {};
struct Seed {
    std::uint32_t seed;
};
struct Draws {
    std::vector<std::uint32_t> values; // at least one
};
struct Dump {};
struct Shot {
    std::string file;
};
struct Close {};
// What a recording of the real game needs beyond the commands above (docs/replay.md, Recording a
// race): the clock moved on without the ticks that fall due, one tick run as the game's loop runs
// it, and one input event exactly as the window handled it.
struct Stall {
    std::int64_t ms; // 0 .. kMaxClockMs
};
struct Tick {};
struct Input {
    platform::InputEvent event;
};

using Command = std::variant<Wait, Key, Pad, ClickNovo, Toggle, Seed, Draws, Dump, Shot, Close, Stall, Tick, Input>;

// What one line of a script says.
struct ParsedLine {
    enum class Kind {
        Skip,      // blank, or a comment
        Command,   // `command` holds it
        Malformed, // `error` says why
    };
    Kind kind = Kind::Skip;
    Command command;
    std::string error;
};

// `line` without its newline. One carriage return at its very end is dropped first (a file
// written with CRLF line ends); any other carriage return is part of the line.
ParsedLine parseLine(std::string_view line);

// Why a line past kMaxLineBytes is malformed.
std::string overlongLineError();

// The line as the script meant it: `line` without that one final carriage return.
std::string_view withoutLineEnd(std::string_view line);

} // namespace replay
