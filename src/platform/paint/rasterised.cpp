/*
 * Searches the built-in tables from the front and returns the address of the first match in the
 * table itself, or null.
 */
#include "platform/paint/rasterised.h"

#include <algorithm>

namespace platform::rasterised {

const Picture* findPicture(std::string_view name)
{
    const auto all = pictures();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Picture& p) { return p.name == name; });
    return found == all.end() ? nullptr : &*found;
}

const Font* findFont(FontFace face, int pixelHeight, FontWeight weight)
{
    const auto all = fonts();
    // All three must match exactly; a missing size is not replaced by the nearest one.
    const auto found = std::find_if(all.begin(), all.end(), [&](const Font& f) {
        return f.face == face && f.pixelHeight == pixelHeight && f.weight == weight;
    });
    return found == all.end() ? nullptr : &*found;
}

} // namespace platform::rasterised
