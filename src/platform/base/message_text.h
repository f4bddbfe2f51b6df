#pragma once
// Text from outside (a script, the command line, the environment), made safe to show in an error
// message: whatever the bytes, the terminal only ever sees printable text, and a huge line is cut
// to a readable length.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// How many characters of the offending text a message shows.
inline constexpr std::size_t kMessageTextLimit = 80;

// `text` with every byte that is not printable escaped: \t, \r, \n, \\ and \" as in C, other
// control bytes and bytes that are not valid UTF-8 as \xHH, Unicode controls (U+0080 to U+009F,
// the line and paragraph separators) and format characters (the byte order mark, zero-width
// spaces, direction marks and overrides, ...) as \uHHHH, or \UHHHHHHHH past U+FFFF. Printable UTF-8
// stays as it is. After `limit` characters the rest is left out and "..." follows.
std::string escapedForMessage(std::string_view text, std::size_t limit = kMessageTextLimit);

// The same between double quotes; a cut text shows its whole length after the closing quote:
// "wait aaaa..." (50000000 bytes).
// `wholeBytes`, when given, is the size of the whole text of which `text` is the start.
std::string quotedForMessage(std::string_view text, std::size_t limit = kMessageTextLimit,
                             std::uint64_t wholeBytes = 0);

} // namespace platform
