/*
 * Passes a failure from C++ to the page's JavaScript handler, and does nothing when the page has
 * defined none.
 */
#include "platform/sdl/web/page_failure.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, brivona_tell_page, (const char* detail, int ended), {
    if (Module.brivonaFailed) {
        // The handler gets a JavaScript string of its own, not a pointer into the program's
        // memory.
        Module.brivonaFailed(UTF8ToString(detail), ended !== 0);
    }
});
// clang-format on

namespace platform::sdl {

void tellPage(const std::string& detail, bool ended)
{
    brivona_tell_page(detail.c_str(), ended ? 1 : 0);
}

} // namespace platform::sdl
