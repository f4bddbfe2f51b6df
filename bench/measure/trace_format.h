#pragma once
// The loop trace's file: fixed-size records, times on CLOCK_MONOTONIC in nanoseconds, so that the
// measuring tool can set them beside its own (the keys it sends) and the floor programs'.

#include <chrono>
#include <cstdint>

namespace measure {

enum class RecordKind : std::int32_t {
    Start = 0,   // the trace began (the window is up, the loop not yet running)
    Tick = 1,    // detail: the timer's number (Timer8: 8); value: when it fell due
    Input = 2,   // detail: a typed character, or -1 for any other input event
    Present = 3, // ended; detail: how many areas; value: how many pixels; its areas follow
    Area = 4,    // value: left, top, width and height, 16 bits each (see packArea)
    PresentBegins = 5,
};

struct Record {
    std::int64_t timeNs;
    std::int64_t value;
    RecordKind kind;
    std::int32_t detail;
};

inline std::int64_t packArea(int left, int top, int width, int height)
{
    const auto field = [](int v, int shift) {
        return static_cast<std::int64_t>(static_cast<std::uint16_t>(v)) << shift;
    };
    return field(left, 48) | field(top, 32) | field(width, 16) | field(height, 0);
}

struct Area {
    int left, top, width, height;
};

inline Area unpackArea(std::int64_t packed)
{
    const auto field = [packed](int shift) { return static_cast<int>(static_cast<std::int16_t>(packed >> shift)); };
    return {field(48), field(32), field(16), field(0)};
}

// steady_clock is CLOCK_MONOTONIC itself on Linux (the floor programs' clock), and the
// performance counter in the Windows build of the traced game.
inline std::int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace measure
