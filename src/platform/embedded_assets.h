#pragma once
// Pictures and fonts are compiled into the program; it reads no file at run time.

#include <span>
#include <string_view>

namespace platform {

// The bytes of one embedded file, by its file name ("BomAzul.xpm"). Throws std::out_of_range
// for a name that was not embedded: that is a build mistake, not a run-time condition.
std::span<const unsigned char> embeddedAsset(std::string_view name);

} // namespace platform
