// Telling a game pad among the kernel's input devices before SDL's game controllers start: the
// key capabilities that make a pad, and a device plugged in later seen through the watch.

#include "platform/sdl/x11/pad_presence.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::sdl::keysLookLikeAPad;
using platform::sdl::PadPresence;

struct KeysCase {
    const char* name;
    std::string bits;
    bool pad;
};

// The kernel prints its longs, 64 bits on this build's machines; the cases are written for them.
static_assert(sizeof(long) * CHAR_BIT == 64);

class PadKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(PadKeys, AreJoystickOrPadButtons)
{
    EXPECT_EQ(keysLookLikeAPad(GetParam().bits), GetParam().pad) << GetParam().bits;
}

// Word 4 (the fifth from the right) holds keys 0x100 to 0x13f: BTN_JOYSTICK is its bit 32,
// BTN_SOUTH (0x130) bit 48, BTN_THUMBR (0x13e) bit 62, BTN_DIGI (0x140) the next word's bit 0.
INSTANTIATE_TEST_SUITE_P(
    Devices, PadKeys,
    testing::Values(KeysCase{"NoKeys", "0\n", false}, KeysCase{"Empty", "", false},
                    KeysCase{"Keyboard", "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n", false},
                    KeysCase{"Mouse", "1f0000 0 0 0 0\n", false}, KeysCase{"Joystick", "ffff00000000 0 0 0 0\n", true},
                    KeysCase{"GamePad", "7fdb000000000000 0 0 0 0\n", true},
                    KeysCase{"ThumbRightAlone", "4000000000000000 0 0 0 0\n", true},
                    KeysCase{"TabletPenOnly", "1 0 0 0 0\n", false},
                    KeysCase{"TriggerHappy", "ff 0 0 0 0 0 0 0 0 0 0 0\n", true},
                    KeysCase{"Garbage", "not hexadecimal\n", false}),
    [](const testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

// A directory standing in for /dev/input and /sys/class/input.
class PadWatch : public testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::filesystem::temp_directory_path() / ("brivona-pads-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "sys");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void addDevice(const std::string& name, const std::string& keys) const
    {
        const std::filesystem::path capabilities = root_ / "sys" / name / "device" / "capabilities";
        std::filesystem::create_directories(capabilities);
        std::ofstream(capabilities / "key") << keys << "\n";
        std::ofstream(root_ / "dev" / name) << "";
    }

    std::filesystem::path root_;
};

TEST_F(PadWatch, SeesAPadPluggedInLaterAndNotAKeyboard)
{
    std::filesystem::create_directories(root_ / "dev");
    PadPresence presence((root_ / "dev").string(), (root_ / "sys").string());
    EXPECT_FALSE(presence.mayBePresent());
    addDevice("event0", "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe");
    EXPECT_FALSE(presence.mayBePresent());
    addDevice("event1", "7fdb000000000000 0 0 0 0");
    EXPECT_TRUE(presence.mayBePresent());
}

TEST_F(PadWatch, SeesTheFirstDeviceWhereTheDirectoryCameLater)
{
    PadPresence presence((root_ / "dev").string(), (root_ / "sys").string());
    EXPECT_FALSE(presence.mayBePresent());
    std::filesystem::create_directories(root_ / "dev");
    EXPECT_FALSE(presence.mayBePresent());
    addDevice("js0", "0");
    EXPECT_TRUE(presence.mayBePresent());
}

TEST_F(PadWatch, CannotTellWithoutTheKernelsList)
{
    std::filesystem::create_directories(root_ / "dev");
    PadPresence presence((root_ / "dev").string(), (root_ / "nowhere").string());
    EXPECT_TRUE(presence.mayBePresent());
}

} // namespace
