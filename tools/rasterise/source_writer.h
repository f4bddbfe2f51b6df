#pragma once
// Writes the rasterised pictures and font tables as one C++ source defining
// platform::rasterised::pictures() and fonts().

#include "platform/paint/image.h"
#include "rasterise/font_tables.h"

#include <string>
#include <vector>

namespace rasterise {

struct NamedImage {
    std::string name;
    platform::Image image;
};

// Throws PlatformError when the file cannot be written.
void writeSource(const std::string& path, const std::vector<NamedImage>& pictures, const std::vector<FontTable>& fonts);

} // namespace rasterise
