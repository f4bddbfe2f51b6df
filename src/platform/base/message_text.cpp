#include "platform/base/message_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace platform {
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
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Code points that move the cursor or change how the text around them is shown: the C1 controls,
// the line and paragraph separators, and every format character (Unicode's category Cf, as of
// Unicode 15: the soft hyphen, the zero-width spaces and joiners, the byte order mark, the
// direction marks, embeddings, overrides and isolates, the invisible operators, the tags). A
// format character shows nothing, or changes the look of its neighbours, so `"\uFEFFdump"`
// would look like a valid word.
bool isUnicodeControl(std::uint32_t codePoint)
{
    struct Range {
        std::uint32_t first;
        std::uint32_t last;
    };
    static constexpr std::array<Range, 22> kInvisible{{
        {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},
        {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
        {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    }};
    return std::any_of(kInvisible.begin(), kInvisible.end(),
                       [codePoint](const Range& range) { return codePoint >= range.first && codePoint <= range.last; });
}

std::string hex(const char* format, std::uint32_t value)
{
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
        if (length == 0) {
            out += hex("\\x%02X", c);
            ++i;
        } else if (isUnicodeControl(codePoint)) {
            out += hex(codePoint > 0xFFFF ? "\\U%08X" : "\\u%04X", codePoint);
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

std::string quotedForMessage(std::string_view text, std::size_t limit, std::uint64_t wholeBytes)
{
    bool cut = false;
    const std::string out = escape(text, limit, cut);
    if (cut || wholeBytes > text.size()) {
        return "\"" + out + "\"... (" + std::to_string(std::max<std::uint64_t>(wholeBytes, text.size())) + " bytes)";
    }
    return "\"" + out + "\"";
}

} // namespace platform
