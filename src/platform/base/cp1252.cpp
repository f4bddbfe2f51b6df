/*
 * Converts text between UTF-8 and Windows-1252 by way of single Unicode code points. One direction
 * decodes a UTF-8 sequence, then looks for its byte; the other looks up the byte's code point,
 * then encodes it. Both share one table for bytes 0x80 to 0x9F, since the other bytes equal their
 * code points.
 */
#include "platform/base/cp1252.h"

#include <array>

namespace platform {
namespace {

// Unicode code points of bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves unused.
constexpr std::array<char32_t, 32> kHighBlock{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint8_t toByte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<std::uint8_t>(code);
    }
    // The table is searched backwards, from code point to index: 0x20AC stands at index 0 and
    // gives byte 0x80. Skipping zeros keeps unused slots from matching.
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] != 0 && kHighBlock[i] == code) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return '?';
}

char32_t toCodePoint(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char32_t code = kHighBlock[byte - 0x80];
        return code != 0 ? code : byte; // unused bytes map to the C1 controls, like Windows does
    }
    return byte;
}

// Three bytes are enough, as the largest code point a byte can map to is 0x2122. For example,
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::vector<std::uint8_t> utf8ToCp1252(std::string_view utf8)
{
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool wellFormed = i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            wellFormed = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        if (!wellFormed) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(toByte(code));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size());
    for (const char c : cp1252) {
        appendUtf8(out, toCodePoint(static_cast<std::uint8_t>(c)));
    }
    return out;
}

} // namespace platform
