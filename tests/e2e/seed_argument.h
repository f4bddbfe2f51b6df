#pragma once
// The seed the end-to-end tests' games take from their command line (seeded_game.cpp,
// refused_timer_game.cpp, pad_game.cpp).

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace e2e {

// A whole number below 2^32, or nothing for any other text.
inline std::optional<std::uint32_t> parseSeed(std::string_view text)
{
    std::uint32_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seed;
}

// A seed as the last argument, at argv[position], which may be left out: false when more follows
// or it is no seed (the caller then says how to call it).
inline bool readOptionalSeed(int argc, char** argv, int position, std::optional<std::uint32_t>& seed)
{
    if (argc <= position) {
        return true;
    }
    seed = parseSeed(argv[position]);
    return argc == position + 1 && seed;
}

} // namespace e2e
