/*
 * Combines an accent key with the character typed after it. The pending accent is kept in accent_
 * between calls: press() stores it, and the next press() or type() uses it up and appends one or
 * two bytes to the caller's list.
 */
#include "platform/base/dead_keys.h"

#include <array>
#include <string_view>

namespace platform {
namespace {

struct Accent {
    std::uint8_t alone;
    // Both strings must have the same length and order, because a letter's index in one picks its
    // result in the other: 0xB4 with 'a' finds index 1, which is 0xE1.
    std::string_view letters;  // plain
    std::string_view combined; // the same letters with the accent, in Windows-1252
};

constexpr std::array<Accent, 7> kAccents{{
    {0xB4, "AaEeIiOoUuYy", "\xC1\xE1\xC9\xE9\xCD\xED\xD3\xF3\xDA\xFA\xDD\xFD"}, // acute
    {'`', "AaEeIiOoUu", "\xC0\xE0\xC8\xE8\xCC\xEC\xD2\xF2\xD9\xF9"},            // grave
    {'^', "AaEeIiOoUu", "\xC2\xE2\xCA\xEA\xCE\xEE\xD4\xF4\xDB\xFB"},            // circumflex
    {'~', "AaNnOo", "\xC3\xE3\xD1\xF1\xD5\xF5"},                                // tilde
    {0xA8, "AaEeIiOoUuYy", "\xC4\xE4\xCB\xEB\xCF\xEF\xD6\xF6\xDC\xFC\x9F\xFF"}, // diaeresis
    {0xB8, "Cc", "\xC7\xE7"},                                                   // cedilla
    {0xB0, "Aa", "\xC5\xE5"},                                                   // ring
}};

} // namespace

std::optional<std::uint8_t> DeadKeys::combined(std::uint8_t accent, std::uint8_t letter)
{
    for (const Accent& row : kAccents) {
        if (row.alone != accent) {
            continue;
        }
        if (const std::size_t at = row.letters.find(static_cast<char>(letter)); at != std::string_view::npos) {
            return static_cast<std::uint8_t>(row.combined[at]);
        }
    }
    return std::nullopt;
}

void DeadKeys::press(std::uint8_t accent, std::vector<std::uint8_t>& typed)
{
    // A second accent, even the same one, types both and leaves none pending, so the next letter
    // comes out plain.
    if (accent_) {
        typed.push_back(*accent_);
        typed.push_back(accent);
        accent_.reset();
        return;
    }
    accent_ = accent;
}

void DeadKeys::type(std::uint8_t character, std::vector<std::uint8_t>& typed)
{
    if (!accent_) {
        typed.push_back(character);
        return;
    }
    const std::uint8_t accent = *accent_;
    accent_.reset();
    // Space gives the accent by itself, without the space; a letter with no combined form, such as
    // 'x', follows the accent as a separate character.
    if (character == ' ') {
        typed.push_back(accent);
    } else if (const std::optional<std::uint8_t> letter = combined(accent, character)) {
        typed.push_back(*letter);
    } else {
        typed.push_back(accent);
        typed.push_back(character);
    }
}

} // namespace platform
