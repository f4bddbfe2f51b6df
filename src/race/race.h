#pragma once
// The race handlers: the new race, the keyboard, the seven lane ticks with scoring, and the track
// tick. They see the scene only through the component layer's properties; the window wires them
// to its events.

#include "platform/controls/check_box.h"
#include "platform/controls/gauge.h"
#include "platform/controls/image_control.h"
#include "platform/controls/label.h"
#include "platform/base/random.h"
#include "platform/loop/timer.h"
#include "race/race_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace race {

// The scene objects the race reads and writes.
struct RaceScene {
    std::array<platform::TImage*, kLaneCount> Carro;     // Carro1 .. Carro7
    std::array<platform::TTimer*, kLaneCount> LaneTimer; // Timer1 .. Timer7
    platform::TTimer* Timer8;
    platform::TImage* Piloto;
    platform::TImage* Pista1;
    platform::TImage* Largada;
    platform::TImage* Trofel;
    platform::TLabel* Label1;
    platform::TLabel* Label2;
    platform::TLabel* VoltasCompletas;
    platform::TGauge* Gauge1;
    platform::TCheckBox* CheckBox1;
    std::array<const platform::TImage*, kCarTemplateCount> templates; // indexed by CarTemplate
    platform::RandomService* random;
};

// Road and track constants, in client pixels and track ticks.
inline constexpr std::int32_t kRespawnLine = 360;
inline constexpr std::int32_t kRespawnTop = -32;
inline constexpr std::int32_t kCollisionTop = 264;
inline constexpr std::int32_t kCollisionBottom = 328;
inline constexpr std::int32_t kCrashVelocidade = -30;
inline constexpr std::int32_t kRaceLength = 1600;
inline constexpr std::array<std::int32_t, 10> kLapMarks{200, 400, 600, 800, 1000, 1200, 1300, 1400, 1500, 1600};
static_assert(kLapMarks.back() == kRaceLength, "the last lap ends the race");
inline constexpr std::int32_t kStripeWrapLine = 368;
inline constexpr std::int32_t kStripeRestartTop = -72;
inline constexpr std::int32_t kStartLineHideLine = 376;
inline constexpr std::int32_t kStartLineRestTop = 264;
inline constexpr std::int32_t kLeftmostLane = 32;
inline constexpr std::int32_t kRightmostLane = 224;
inline constexpr std::int32_t kLaneWidth = 32;

// A lane's interval is drawn from 0 .. kLaneIntervalRange - 1 ms, at the start and at a respawn.
inline constexpr std::uint32_t kLaneIntervalRange = 100;
// The track's interval is the speed plus this, in ms.
inline constexpr std::int32_t kTrackPaceOffset = 2;
// Shifting up adds one step, shifting down takes two off; the first gear is the floor.
inline constexpr std::int32_t kShiftUp = 5;
inline constexpr std::int32_t kShiftDown = 10;
inline constexpr std::int32_t kFirstGearVelocidade = kGears.front().velocidade;
inline constexpr std::int32_t kTopGearVelocidade = kGears.back().velocidade;

// The captions the race writes into its labels.
inline std::string scoreCaption(std::int32_t pontuacao)
{
    return "Pontos: " + std::to_string(pontuacao);
}
inline std::string lapsCaption(std::int32_t voltas)
{
    return "Voltas " + std::to_string(voltas) + "/" + std::to_string(kLapMarks.size());
}
inline std::string gearCaption(const Gear& gear)
{
    return std::string(gear.caption);
}

class Race {
public:
    explicit Race(const RaceScene& scene) : scene_(scene) {}

    [[nodiscard]] RaceState& state() { return state_; }
    [[nodiscard]] const RaceState& state() const { return state_; }
    [[nodiscard]] const RaceScene& scene() const { return scene_; }

    void Label3Click();                  // new race
    void FormKeyPress(std::uint8_t Key); // the keyboard
    void LaneTick(int lane);             // Timer1Timer .. Timer7Timer, lane 0 .. 6
    void Timer8Timer();                  // the track
    void SomarPontos();                  // scoring, called by the lane ticks

    // True when no tick can change anything again but where the lane cars are: the track is
    // stopped, the speed is not positive (a crash, or the finish), and every lane that still
    // ticks has its car above the collision zone, climbing or standing. Each tick of lane i then
    // only moves Carro[i] by Velocidade, so any number of them can be run at once.
    [[nodiscard]] bool settled() const;
    // `ticks` ticks of `lane` (0 .. 6) at once; only while settled().
    void moveSettledLane(int lane, std::int64_t ticks);

    // The race phase, from the lane timers' Enabled flags.
    [[nodiscard]] bool allLanesRunning() const;
    [[nodiscard]] bool allLanesStopped() const;

private:
    [[nodiscard]] const platform::TImage& picture(CarTemplate which) const
    {
        return *scene_.templates[static_cast<std::size_t>(which)];
    }

    RaceScene scene_;
    RaceState state_;
};

} // namespace race
