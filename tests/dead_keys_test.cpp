// The accents of the dead keys and the letters they make, all Windows-1252 has: every accented
// letter of the code page that one of the seven accents makes from an ASCII letter, and none else.

#include "platform/base/dead_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>

namespace {

using platform::DeadKeys;

TEST(DeadKeys, EveryAccentedLetterOfWindows1252)
{
    // The code page's letters with these accents, from its table.
    const std::set<std::uint8_t> accented = {
        0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD2, 0xD3,
        0xD4, 0xD5, 0xD6, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0xE8, 0xE9, 0xEA,
        0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFF, 0x9F};
    std::set<std::uint8_t> made;
    for (const std::uint8_t accent : std::initializer_list<std::uint8_t>{0xB4, '`', '^', '~', 0xA8, 0xB8, 0xB0}) {
        for (int letter = 0; letter < 256; ++letter) {
            if (const auto combined = DeadKeys::combined(accent, static_cast<std::uint8_t>(letter))) {
                EXPECT_TRUE((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) << letter;
                EXPECT_TRUE(made.insert(*combined).second) << "made twice: " << int{*combined};
            }
        }
    }
    EXPECT_EQ(made, accented);
    EXPECT_EQ(DeadKeys::combined(0xB4, 'e'), 0xE9);
    EXPECT_EQ(DeadKeys::combined('~', 'n'), 0xF1);
    EXPECT_EQ(DeadKeys::combined(0xA8, 'Y'), 0x9F);
    EXPECT_EQ(DeadKeys::combined(0xB8, 'c'), 0xE7);
    EXPECT_EQ(DeadKeys::combined(0xB4, 'n'), std::nullopt) << "no n with acute in Windows-1252";
    EXPECT_EQ(DeadKeys::combined('`', 'y'), std::nullopt);
}

} // namespace
