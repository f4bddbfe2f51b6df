#pragma once
// Whether a game pad may be plugged in, told from the kernel's input devices without SDL's game
// controller subsystem, which loads libudev and keeps a device monitor and its memory for pads
// that most players never plug in. A watch on /dev/input (inotify, read without blocking when SDL
// is pumped, never a wake-up of its own) tells of a device plugged in later.

#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

// Whether an input device whose key capabilities are `keyBits` (its sysfs
// capabilities/key: hexadecimal words of the kernel's long, the highest first) has a joystick's
// or game pad's buttons: BTN_JOYSTICK to BTN_THUMBR, or the extra BTN_TRIGGER_HAPPY ones.
bool keysLookLikeAPad(std::string_view keyBits);

class PadPresence {
public:
    // `devices` is where the device nodes appear, `sysfs` where the kernel lists the input
    // devices (the tests give a directory of their own for both).
    explicit PadPresence(std::string devices = "/dev/input", std::string sysfs = "/sys/class/input");
    ~PadPresence();
    PadPresence(const PadPresence&) = delete;
    PadPresence& operator=(const PadPresence&) = delete;

    // True when a pad may be there: one is, or it cannot be told (no inotify, no /dev/input, no
    // sysfs), so that SDL is asked as before. Reads what the watch has seen since last asked.
    bool mayBePresent();

private:
    [[nodiscard]] bool onePresent() const;
    void watchDevices();

    std::string devices_;
    std::string sysfs_;
    int watch_ = -1;
    bool watchingDevices_ = false;
    std::optional<bool> known_; // the answer until the watch sees a change
};

} // namespace platform::sdl
