// The page with its loop traced (bench/measure/loop_trace.h) into the browser's memory file system,
// for the ports' pacing check (bench/ports/web_pacing.mjs), which flushes the trace and reads it
// out of the page. Every race draws the same cars (kSeed), as the check's other ports are given.
// Everything else is the page's own game.

#include "loop_trace.h"
#include "web_game.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>

namespace {

constexpr const char* kTracePath = "/loop-trace";
// Lanes 1 to 3 tick every 10, 17 and 36 ms, lanes 4 to 7 never: a player who stays in the start
// lane is never hit, and the race is won (tests/e2e/e2e_lib.sh, E2E_SEED_RIGHT_LANES_STILL).
constexpr std::uint32_t kSeed = 747725063;
measure::LoopTrace* theTrace = nullptr; // lives as long as the page

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brivona_flush_trace()
{
    if (theTrace != nullptr) {
        theTrace->flush();
    }
}

int main()
{
    window::GameVariant variant;
    variant.seed = kSeed;
    variant.attach = [](platform::Application& application, const platform::Clock& clock) {
        auto trace = std::make_shared<measure::LoopTrace>(application, clock, kTracePath);
        theTrace = trace.get();
        return std::static_pointer_cast<void>(trace);
    };
    return game::startWebGame(variant);
}
