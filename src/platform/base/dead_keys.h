#pragma once
// Dead keys as the Windows desktop types them, in Windows-1252. A dead key types nothing at once;
// the character typed after it gives
//   - the accented letter, when the accent and the letter make one in Windows-1252 (´ then e: é);
//   - the accent alone for a space (´ then Space: ´);
//   - otherwise both, the accent first (´ then 6: ´6; ´ then n: ´n; ´ then ´: ´´).
// The accents are those of the dead keys: ´ ` ^ ~ ¨ ¸ and ° (the ring of å).

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class DeadKeys {
public:
    // A dead key whose accent alone is `accent`. One already waiting is typed first.
    void press(std::uint8_t accent, std::vector<std::uint8_t>& typed);
    // A typed character, after the waiting accent or combined with it.
    void type(std::uint8_t character, std::vector<std::uint8_t>& typed);
    [[nodiscard]] bool waiting() const { return accent_.has_value(); }

    // The letter `accent` makes with `letter`, if Windows-1252 has it.
    static std::optional<std::uint8_t> combined(std::uint8_t accent, std::uint8_t letter);

private:
    std::optional<std::uint8_t> accent_;
};

} // namespace platform
