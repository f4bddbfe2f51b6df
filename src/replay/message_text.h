#pragma once
// Text from a script or the command line, made safe to show in an error message: whatever the
// bytes, the terminal only ever sees printable text, and a huge line is cut to a readable length.

#include <cstddef>
#include <string>
#include <string_view>

namespace replay {

// How many characters of the offending text a message shows.
inline constexpr std::size_t kMessageTextLimit = 80;

// `text` with every byte that is not printable escaped: \t, \r, \n, \\ and \" as in C, other
// control bytes and bytes that are not valid UTF-8 as \xHH, Unicode controls (U+0080 to U+009F,
// the line and paragraph separators, the bidirectional overrides) as \uHHHH. Printable UTF-8
// stays as it is. After `limit` characters the rest is left out and "..." follows.
std::string escapedForMessage(std::string_view text, std::size_t limit = kMessageTextLimit);

// The same between double quotes; a cut text shows its whole length after the closing quote:
// "wait aaaa..." (50000000 bytes).
std::string quotedForMessage(std::string_view text, std::size_t limit = kMessageTextLimit);

} // namespace replay
