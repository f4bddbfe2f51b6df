#pragma once
// Game pads: SDL's game controllers (any pad SDL's mapping database knows), plugged in and pulled
// out at any time, read through the table of pad_mapping.h into the window's input.
//   - A press gives its action once. A held input that repeats (steering, shifting) gives it again
//     after kPadRepeatDelayNs, then kPadRepeatsPerSecond times a second, on the event loop's
//     clock. As on a keyboard, only the input pressed last repeats; it stops when released, when
//     its pad is pulled out, or when the window loses the keyboard. Repeats that fell due while
//     the loop was busy come together, as a keyboard's queued repeats do.
//   - The left stick steers once per push past kPadStickPush and rests within kPadStickDeadZone.
//   - A pad pulled out takes its held inputs with it and gives nothing else.
//   - SDL reads pads only when it is pumped: on Linux it reads each pad's evdev device, and the
//     hot-plug monitor (udev, or inotify on /dev/input), inside SDL_PumpEvents, and none of that
//     wakes a wait on the window system's connection. So while a pad is open the loop's wait is
//     cut to kPadLookIntervalNs and SDL is pumped after it; and it wakes for the next repeat.
//     With no pad open the wait is left exactly as it is: a pad plugged in is found at the next
//     pump, within a second while a race runs (the waiter pumps at least that often), and at the
//     next thing the window receives (a key, a click, the pointer over it) while the game sits
//     with no timer running, waiting for its first key or after a crash, when the wait on X11
//     sleeps with no timeout. Pads plugged in before the game starts are found at once.
// Pad events reach the game only while the window has the keyboard, as SDL delivers them.
//
// The backend calls it at two moments: around its wait (wakeBy, woke) and after each pump (pumped).

#include "platform/base/clock.h"
#include "platform/base/input.h"
#include "platform/base/pad_mapping.h"
#include "platform/sdl/sdl_failure.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform::sdl {

// How often SDL is pumped while a pad is open: the most a press waits before the loop sees it.
inline constexpr std::int64_t kPadLookIntervalNs = 4'000'000;

class Gamepads {
public:
    // Starts SDL's game controller subsystem once a pad may be there (window_system.h), at once or
    // at a later pump, or when another part of the program has started it; the pads already
    // plugged in then arrive as SDL's "added" events, as any pad plugged in later does. Without a
    // pad nothing of it runs, and the wait is the same.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // The time to wait until: `deadlineNs`, cut short for the next look at the pads and the next repeat.
    [[nodiscard]] std::optional<std::int64_t> wakeBy(std::optional<std::int64_t> deadlineNs) const;
    // The wait has ended (now, by `clock`), with input or without. True when SDL must be pumped next.
    bool woke(const Clock& clock, bool inputCame);
    // SDL was just pumped: takes the pads' events out of SDL's queue and appends what they stand
    // for, and the repeats due by the last wake, to `out`.
    void pumped(std::deque<InputEvent>& out);

    [[nodiscard]] std::size_t openPads() const { return pads_.size(); }
    [[nodiscard]] bool started() const { return started_; }

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        int stick; // -1 pushed left, +1 pushed right, 0 at rest
    };
    struct Repeat {
        PadInput input;
        SDL_JoystickID pad;
        std::int64_t pressedNs;
        std::int64_t given; // repeats given so far
    };

    void startWhenAPadMayBeThere();
    void take(const SDL_Event& event, std::deque<InputEvent>& out);
    void keepInStepWithSdl();
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void press(PadInput input, SDL_JoystickID pad, std::deque<InputEvent>& out);
    void release(PadInput input, SDL_JoystickID pad);
    void moveStick(Pad& pad, int value, std::deque<InputEvent>& out);
    [[nodiscard]] Pad* find(SDL_JoystickID id);
    [[nodiscard]] std::optional<std::int64_t> nextRepeatNs() const;
    [[nodiscard]] std::optional<std::int64_t> nextLookNs() const; // none while no pad is open

    std::vector<Pad> pads_;
    std::vector<SDL_JoystickID> refused_; // pads SDL could not open
    std::optional<Repeat> repeat_;
    std::int64_t wokeNs_ = 0;
    std::int64_t lookedNs_ = 0;
    std::array<std::optional<PadInput>, SDL_CONTROLLER_BUTTON_MAX> byButton_{};
    SDL_GameControllerAxis stickAxis_ = SDL_CONTROLLER_AXIS_INVALID;
    bool started_ = false;
    bool startRefused_ = false;
    PlayFailure openFailure_{"cannot use a game pad"};
};

} // namespace platform::sdl
