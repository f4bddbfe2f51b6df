#pragma once
// The game's texts and typed characters are 8-bit Windows-1252. The fonts and the window system
// speak UTF-8; these convert between the two with our own table (the whole code page, including
// the 0x80-0x9F block that Latin-1 lacks).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every character of a UTF-8 text as one Windows-1252 byte; a character the code page lacks, or
// a malformed sequence, becomes '?'.
std::vector<std::uint8_t> utf8ToCp1252(std::string_view utf8);

std::string cp1252ToUtf8(std::string_view cp1252);

} // namespace platform
