/*
 * Ties TTF_Init to construction and TTF_Quit to destruction; if starting fails, the constructor
 * throws and TTF_Quit is not called.
 */
#include "rasterise/ttf_session.h"

#include "platform/base/platform_error.h"

#include <SDL_ttf.h>

#include <string>

namespace rasterise {

TtfSession::TtfSession()
{
    if (TTF_Init() != 0) {
        throw platform::PlatformError(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
}

TtfSession::~TtfSession()
{
    TTF_Quit();
}

} // namespace rasterise
