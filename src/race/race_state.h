#pragma once
// The four numbers that describe a race, and the fixed lane and gear tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace race {

struct RaceState {
    std::int32_t Velocidade = 0; // pixels per lane tick; -30 after a crash or the finish
    std::int32_t Pontuacao = 0;  // the score
    std::int32_t Percurso = 0;   // track ticks since the last new race
    std::int32_t Voltas = 0;     // laps completed
};

enum class CarTemplate { BomAzul, VermelhoBom, BomVerde, BatidoAzul, VermelhoBatido, BatidoVerde };
inline constexpr std::size_t kCarTemplateCount = 6;

struct Lane {
    std::int32_t position; // the car's Left, and Piloto's Left when it drives in this lane
    CarTemplate intact;
    CarTemplate crashed;
};

inline constexpr int kLaneCount = 7;

inline constexpr std::array<Lane, kLaneCount> kLanes{{
    {32, CarTemplate::BomAzul, CarTemplate::BatidoAzul},
    {64, CarTemplate::VermelhoBom, CarTemplate::VermelhoBatido},
    {96, CarTemplate::BomAzul, CarTemplate::BatidoAzul},
    {128, CarTemplate::BomAzul, CarTemplate::BatidoAzul},
    {160, CarTemplate::VermelhoBom, CarTemplate::VermelhoBatido},
    {192, CarTemplate::BomAzul, CarTemplate::BatidoAzul},
    {224, CarTemplate::BomAzul, CarTemplate::BatidoAzul},
}};

struct Gear {
    std::int32_t velocidade;
    std::string_view caption; // Windows-1252: "\xB0" is the degree sign
    std::int32_t points;      // per dodged car
};

// "Super Turbo" scores the same as "Turbo".
inline constexpr std::array<Gear, 8> kGears{{
    {5, "1\xB0 Marcha", 1},
    {10, "2\xB0 Marcha", 2},
    {15, "3\xB0 Marcha", 4},
    {20, "4\xB0 Marcha", 8},
    {25, "5\xB0 Marcha", 16},
    {30, "6\xB0 Marcha", 32},
    {35, "Turbo", 64},
    {40, "Super Turbo", 64},
}};

// The gear of a speed, or nothing for a speed outside the table (no caption, no points).
constexpr std::optional<Gear> gearFor(std::int32_t velocidade)
{
    for (const Gear& gear : kGears) {
        if (gear.velocidade == velocidade) {
            return gear;
        }
    }
    return std::nullopt;
}

} // namespace race
