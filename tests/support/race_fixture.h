#pragma once
// The whole game, headless, with the moves the race tests keep making: start a race with chosen
// lane intervals, shift, steer, wait for a timer's next tick, play the track to its finish.

#include "window/headless_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace racetest {

// Lane n (1 .. 7)'s Left.
inline constexpr std::array<int, race::kLaneCount> kLanePosition = [] {
    std::array<int, race::kLaneCount> positions{};
    for (std::size_t lane = 0; lane < positions.size(); ++lane) {
        positions[lane] = race::kLanes[lane].position;
    }
    return positions;
}();

// Lane intervals of a race in which no car ever moves: an interval of 0 never ticks.
inline constexpr std::array<std::uint32_t, race::kLaneCount> kStillLanes{0, 0, 0, 0, 0, 0, 0};

// The same intervals with one lane (1 .. 7) ticking every `interval` ms.
inline std::array<std::uint32_t, race::kLaneCount> onlyLane(int lane, std::uint32_t interval)
{
    std::array<std::uint32_t, race::kLaneCount> intervals = kStillLanes;
    intervals[static_cast<std::size_t>(lane - 1)] = interval;
    return intervals;
}

class RaceGame {
public:
    window::HeadlessGame game;
    window::TForm1& form = game.form;

    [[nodiscard]] race::RaceState& state() { return form.state(); }
    [[nodiscard]] platform::TImage& car(int lane) { return *form.cars()[static_cast<std::size_t>(lane - 1)]; }
    [[nodiscard]] platform::TTimer& laneTimer(int lane) { return *form.timers()[static_cast<std::size_t>(lane - 1)]; }

    // The key that starts a race, with the seven lane intervals drawn as given.
    void startRace(const std::array<std::uint32_t, race::kLaneCount>& intervals, std::uint8_t key = 'a')
    {
        for (const std::uint32_t interval : intervals) {
            game.random.queueDraw(interval);
        }
        game.type(key);
    }

    // A new race, then its start: every car's picture is then a copy of its lane's template.
    void startNewRace(const std::array<std::uint32_t, race::kLaneCount>& intervals)
    {
        game.clickNovo();
        startRace(intervals);
    }

    void shiftUpTo(int velocidade)
    {
        for (int presses = 0; state().Velocidade < velocidade && presses < 8; ++presses) {
            game.type('8');
        }
        ASSERT_EQ(state().Velocidade, velocidade);
    }

    void steerTo(int left)
    {
        for (int presses = 0; form.Piloto.Left() != left && presses < 7; ++presses) {
            game.type(form.Piloto.Left() < left ? '6' : '4');
        }
        ASSERT_EQ(form.Piloto.Left(), left);
    }

    // Moves the clock to `timer`'s next tick; whatever else falls due by then ticks too.
    void waitForTick(const platform::TTimer& timer)
    {
        ASSERT_TRUE(timer.running()) << timer.Name() << " does not tick";
        game.wait(timer.nextDue() - game.clock.nowMs());
    }

    void tickLane(int lane) { waitForTick(laneTimer(lane)); }

    void playTrackTicks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            ASSERT_NO_FATAL_FAILURE(waitForTick(form.Timer8));
        }
    }

    // Plays the track until it stops itself (at most a whole race).
    void playTrackToItsEnd()
    {
        for (int tick = 0; form.Timer8.Enabled() && tick <= 1601; ++tick) {
            ASSERT_NO_FATAL_FAILURE(waitForTick(form.Timer8));
        }
        ASSERT_FALSE(form.Timer8.Enabled());
    }

    // Advances the clock 1 ms at a time until `done` holds, for at most `limitMs`.
    void waitUntil(const std::function<bool()>& done, std::int64_t limitMs)
    {
        for (std::int64_t waited = 0; !done() && waited < limitMs; ++waited) {
            game.wait(1);
        }
        ASSERT_TRUE(done()) << "not reached within " << limitMs << " ms";
    }

    // A visible car of the player's lane hits the player now, between two ticks of the track:
    // the lane's tick handler is run directly, so it need not be due.
    void hitPlayer()
    {
        const int lane = laneOf(form.Piloto.Left());
        car(lane).SetTop(296);
        car(lane).SetVisible(true);
        runLaneHandler(lane);
        ASSERT_FALSE(laneTimer(lane).Enabled());
    }

    // The lane (1 .. 7) whose cars drive at `left`.
    [[nodiscard]] static int laneOf(int left)
    {
        const auto found = std::find(kLanePosition.begin(), kLanePosition.end(), left);
        return static_cast<int>(found - kLanePosition.begin()) + 1;
    }

    void runLaneHandler(int lane) { form.raceLogic().LaneTick(lane - 1); }
};

// The gear captions as the labels hold them, in Windows-1252.
inline const std::string kFirstGear = "1\xB0 Marcha";

// A gear's name in a test case's name, by its speed: "First" .. "Sixth", "Turbo", "SuperTurbo".
inline std::string gearName(int velocidade)
{
    constexpr std::array<const char*, race::kGears.size()> names{"First", "Second", "Third", "Fourth",
                                                                 "Fifth", "Sixth",  "Turbo", "SuperTurbo"};
    for (std::size_t gear = 0; gear < names.size(); ++gear) {
        if (race::kGears[gear].velocidade == velocidade) {
            return names[gear];
        }
    }
    return "Speed" + std::to_string(velocidade);
}

} // namespace racetest
