/*
 * Asks the SDL_ttf library actually loaded for its version, not the headers compiled against.
 */
#include "rasterise/ttf_release.h"

#include <SDL_ttf.h>

namespace rasterise {

std::string ttfRelease()
{
    const SDL_version* linked = TTF_Linked_Version();
    return std::to_string(linked->major) + "." + std::to_string(linked->minor) + "." + std::to_string(linked->patch);
}

bool boldWidensPenAdvances()
{
    const SDL_version* linked = TTF_Linked_Version();
    // True for 2.22.0 and 2.24.0, false for 2.20.2.
    return SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) >= SDL_VERSIONNUM(2, 22, 0);
}

} // namespace rasterise
