/*
 * Turns arbitrary text into something that can be shown inside a one-line message. Both public
 * functions run `escape`, which walks the input once, keeps printable ASCII and valid UTF-8
 * readable, and writes control characters and broken bytes as backslash escapes. They differ only
 * in how they frame the result and mark text that was cut.
 */
#include "replay/message_text.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace replay {
namespace {

// The length of the valid UTF-8 sequence at the start of `text` and its code point, or 0 when
// the first byte does not start one (overlong forms, surrogates and values past U+10FFFF are
// not valid).
std::size_t utf8Sequence(std::string_view text, std::uint32_t& codePoint)
{
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(0);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards only values past U+10FFFF,
    // so none of them is accepted as a first byte.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        codePoint = first & 0x1Fu;
        minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        codePoint = first & 0x0Fu;
        minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        codePoint = first & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 80 A8 gives 0x2, then 0x80, then 0x2028.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below the minimum 0x800, so it is overlong; ED A0 80 decodes to
    // 0xD800, a surrogate.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Code points that move the cursor or change how the text around them is shown.
bool isUnicodeControl(std::uint32_t codePoint)
{
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029 ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069) ||
           codePoint == 0x200E || codePoint == 0x200F || codePoint == 0x061C;
}

std::string hex(const char* format, std::uint32_t value)
{
    // The longest result is a backslash, `u` and four digits, as isUnicodeControl() accepts
    // nothing above 0x2069: six characters and the NUL fit.
    std::array<char, 12> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, static_cast<unsigned>(value));
    return buffer.data();
}

// Escapes at most `limit` characters of `text`; `cut` tells whether some were left out.
std::string escape(std::string_view text, std::size_t limit, bool& cut)
{
    std::string out;
    std::size_t shown = 0;
    std::size_t i = 0;
    // `shown` counts input characters, not bytes written: a whole UTF-8 sequence or a
    // four-character escape such as \x07 counts as one, so neither is ever split by the limit.
    for (; i < text.size() && shown < limit; ++shown) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c) {
        case '\t':
            out += "\\t";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        default:
            break;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = c >= 0x80 ? utf8Sequence(text.substr(i), codePoint) : 0;
        // Only the one bad byte is consumed, so decoding starts afresh at the next: E2 41 becomes
        // \xE2A. 0x7F and the remaining ASCII controls come this way too.
        if (length == 0) {
            out += hex("\\x%02X", c);
            ++i;
        } else if (isUnicodeControl(codePoint)) {
            out += hex("\\u%04X", codePoint);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    cut = i < text.size();
    return out;
}

} // namespace

std::string escapedForMessage(std::string_view text, std::size_t limit)
{
    bool cut = false;
    std::string out = escape(text, limit, cut);
    return cut ? out + "..." : out;
}

std::string quotedForMessage(std::string_view text, std::size_t limit)
{
    bool cut = false;
    const std::string out = escape(text, limit, cut);
    if (cut) {
        // The dots stand outside the closing quote, so they cannot be taken for part of the text.
        // With a limit of 3, abcdef gives "abc"... (6 bytes).
        return "\"" + out + "\"... (" + std::to_string(text.size()) + " bytes)";
    }
    return "\"" + out + "\"";
}

} // namespace replay
