/*
 * Compile-time colours whose top byte is zero: read as a 0xAARRGGBB pixel each would be fully
 * transparent, so an alpha has to be ORed in before one is stored as a pixel.
 */
#pragma once
// The named colours of the classic sixteen-colour palette, as 0xRRGGBB.

#include <array>
#include <cstdint>

namespace platform::colors {

inline constexpr std::uint32_t clBlack = 0x000000;
inline constexpr std::uint32_t clMaroon = 0x800000;
inline constexpr std::uint32_t clGreen = 0x008000;
inline constexpr std::uint32_t clOlive = 0x808000;
inline constexpr std::uint32_t clNavy = 0x000080;
inline constexpr std::uint32_t clPurple = 0x800080;
inline constexpr std::uint32_t clTeal = 0x008080;
// The one entry with channels at C0, which makes it the lighter of the two greys; the others use
// only 00, 80 and FF.
inline constexpr std::uint32_t clSilver = 0xC0C0C0;
inline constexpr std::uint32_t clGray = 0x808080;
// From here on channels are FF where the darker entries have 80: this is clMaroon at full
// strength.
inline constexpr std::uint32_t clRed = 0xFF0000;
inline constexpr std::uint32_t clLime = 0x00FF00;
inline constexpr std::uint32_t clYellow = 0xFFFF00;
inline constexpr std::uint32_t clBlue = 0x0000FF;
inline constexpr std::uint32_t clFuchsia = 0xFF00FF;
inline constexpr std::uint32_t clAqua = 0x00FFFF;
inline constexpr std::uint32_t clWhite = 0xFFFFFF;

// All sixteen, in the palette's order.
inline constexpr std::array<std::uint32_t, 16> kSixteenColors{clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                                              clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                                              clBlue,  clFuchsia, clAqua,  clWhite};

// The three-dimensional look of the standard controls.
inline constexpr std::uint32_t clBtnShadow = clGray;
inline constexpr std::uint32_t clBtnHighlight = clWhite;
inline constexpr std::uint32_t cl3DDkShadow = clBlack;
inline constexpr std::uint32_t cl3DLight = clSilver;

} // namespace platform::colors
