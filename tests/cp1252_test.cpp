// Typed text becomes Windows-1252 bytes; the game's captions become UTF-8 for the fonts.

#include "platform/base/cp1252.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Cp1252, TypedTextBecomesOneByteACharacter)
{
    const struct {
        const char* utf8;
        Bytes bytes;
    } cases[] = {
        {"4", {'4'}},
        {"nN", {'n', 'N'}},
        {" ", {' '}},
        {"\xC2\xB0", {0xB0}},               // degree sign, the game's one non-ASCII character
        {"\xC3\xA7\xC3\xA3", {0xE7, 0xE3}}, // Latin-1 range: c cedilla, a tilde
        {"\xE2\x82\xAC", {0x80}},           // euro sign: the block Latin-1 lacks
        {"\xE2\x80\x94", {0x97}},           // em dash
        {"\xC5\xB8", {0x9F}},               // Y with diaeresis, the block's last entry
        {"\xE4\xB8\xAD", {'?'}},            // no Windows-1252 byte
        {"\xF0\x9F\x9A\x97", {'?'}},        // four-byte sequence: a car emoji
        {"\xC3", {'?'}},                    // cut-off sequence
        {"\x80x", {'?', 'x'}},              // stray continuation byte
        {"\x7F", {0x7F}},                   // the last one-byte value
        {"\xC2\x80", {'?'}},                // U+0080, the first that is not: no Windows-1252 byte
        {"\xC2\x9F\xC2\xA0", {'?', 0xA0}},  // the last C1 control, and the first Latin-1 character
        {"\xC3\xBF\xC4\x80", {0xFF, '?'}},  // the last Latin-1 character, and the first past it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(Cp1252, CaptionsBecomeUtf8)
{
    EXPECT_EQ(platform::cp1252ToUtf8("1\xB0 Marcha"), "1\xC2\xB0 Marcha");
    EXPECT_EQ(platform::cp1252ToUtf8("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");
    EXPECT_EQ(platform::cp1252ToUtf8("\x81"), "\xC2\x81") << "an unused byte stays a control character";
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D || byte == 0x7F) {
            continue;
        }
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(platform::utf8ToCp1252(platform::cp1252ToUtf8(one)), Bytes{static_cast<std::uint8_t>(byte)}) << byte;
    }
}

// The C library's own table of the code page, byte by byte; nothing for a byte it leaves unused.
std::optional<std::string> libcCp1252ToUtf8(std::uint8_t byte)
{
    iconv_t opened = iconv_open("UTF-8", "CP1252");
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "the C library has no CP1252 converter";
        return std::nullopt;
    }
    const std::unique_ptr<void, int (*)(iconv_t)> converter(opened, iconv_close);
    char in = static_cast<char>(byte);
    char out[8];
    char* inPtr = &in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    if (iconv(converter.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    return std::string(out, outPtr);
}

TEST(Cp1252, EveryHighByteIsTheCharacterTheCodePageNames)
{
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::optional<std::string> expected = libcCp1252ToUtf8(static_cast<std::uint8_t>(byte));
        if (expected) {
            EXPECT_EQ(platform::cp1252ToUtf8(std::string(1, static_cast<char>(byte))), *expected) << std::hex << byte;
        }
    }
}

} // namespace
