#pragma once
// What a game pad stands for: each button, and the left stick pushed left or right, is either a
// typed character, a click on the window's tab stop, or nothing. The one table of it, keyed by our
// own names and holding SDL's names as plain strings: the SDL backend reads pads through it, and
// brivona-replay presses buttons by those names without SDL. What a pad gives reaches the window
// as the keyboard's and the mouse's input does, so the race cannot tell a pad from a keyboard.

#include "platform/base/input.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Every input of a pad the game looks at.
enum class PadInput {
    A,
    B,
    X,
    Y,
    Start,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    LeftShoulder,
    RightShoulder,
    StickLeft,  // the left stick pushed to the left
    StickRight, // the left stick pushed to the right
    Count
};

struct PadAction {
    enum class Kind {
        Nothing,
        Character,    // typed, as the keyboard types it: the key handler, then the focused control
        ClickTabStop, // a click on the window's tab stop ("Dificuldade"): it takes the focus and toggles
    };
    Kind kind = Kind::Nothing;
    std::uint8_t character = 0;
};

struct PadMapping {
    PadInput input;
    // SDL's name of the button (SDL_GameControllerGetStringForButton), or of the stick's axis.
    std::string_view sdlName;
    // 0 for a button; -1 or +1 for the axis pushed towards its negative or positive end.
    int axisDirection;
    PadAction action;
    // Held, it repeats as a held key does (kPadRepeat...). The buttons that start or set up a race,
    // or click, act once per press.
    bool repeats;
};

namespace pad_detail {
constexpr PadAction typed(char character)
{
    return {PadAction::Kind::Character, static_cast<std::uint8_t>(character)};
}
constexpr PadAction kEnter{PadAction::Kind::Character, 13};
constexpr PadAction kClickTabStop{PadAction::Kind::ClickTabStop, 0};
constexpr PadAction kNothing{};
} // namespace pad_detail

inline constexpr std::array<PadMapping, static_cast<std::size_t>(PadInput::Count)> kPadMappings{{
    // Starts a waiting race as any key does; Enter does nothing else in the game.
    {PadInput::A, "a", 0, pad_detail::kEnter, false},
    {PadInput::B, "b", 0, pad_detail::kNothing, false},
    {PadInput::X, "x", 0, pad_detail::kClickTabStop, false},
    {PadInput::Y, "y", 0, pad_detail::typed('n'), false},
    {PadInput::Start, "start", 0, pad_detail::typed('n'), false},
    {PadInput::DpadLeft, "dpleft", 0, pad_detail::typed('4'), true},
    {PadInput::DpadRight, "dpright", 0, pad_detail::typed('6'), true},
    {PadInput::DpadUp, "dpup", 0, pad_detail::typed('8'), true},
    {PadInput::DpadDown, "dpdown", 0, pad_detail::typed('5'), true},
    {PadInput::LeftShoulder, "leftshoulder", 0, pad_detail::typed('5'), true},
    {PadInput::RightShoulder, "rightshoulder", 0, pad_detail::typed('8'), true},
    {PadInput::StickLeft, "leftx", -1, pad_detail::typed('4'), true},
    {PadInput::StickRight, "leftx", +1, pad_detail::typed('6'), true},
}};

consteval bool padMappingsInOrder()
{
    for (std::size_t i = 0; i < kPadMappings.size(); ++i) {
        if (static_cast<std::size_t>(kPadMappings[i].input) != i) {
            return false;
        }
    }
    return true;
}
static_assert(padMappingsInOrder(), "kPadMappings: one row per PadInput, in the enum's order");

// The stick, in SDL's axis units (-32768 to 32767). Within the dead zone it rests; pushed past
// kPadStickPush it steers once, and it must come back into the dead zone before the same push
// counts again. Between the two it keeps what it was doing, so a stick held near one edge does
// not chatter.
inline constexpr int kPadStickDeadZone = 8000;
inline constexpr int kPadStickPush = 16000;

// A held input repeats as a desktop's key repeat does: after half a second, then 30 times a second.
inline constexpr std::int64_t kPadRepeatDelayNs = 500'000'000;
inline constexpr std::int64_t kPadRepeatsPerSecond = 30;

[[nodiscard]] constexpr const PadMapping& padMapping(PadInput input)
{
    return kPadMappings[static_cast<std::size_t>(input)];
}

// The button SDL calls `name` ("a", "dpleft", ...); nothing for any other name, the stick's included.
[[nodiscard]] std::optional<PadInput> padButtonNamed(std::string_view name);

// The window's input for an action; nothing for PadAction::Kind::Nothing.
[[nodiscard]] std::optional<InputEvent> padInputEvent(const PadAction& action);

} // namespace platform
