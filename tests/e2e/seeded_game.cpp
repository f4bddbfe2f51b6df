// The real game with a fixed seed, for the end-to-end tests: every race draws the same lane
// intervals and cars, so that a test can pick a race in which what it checks holds with room to
// spare. The clock still drives the timers. With BRIVONA_KEY_LOG=FILE, every character the key
// handler receives is appended to FILE, its code on a line of its own, so that a test can count
// what reached the game (the presses a held key repeats, say).
//
//   brivona-seeded SEED

#include "game_main.h"
#include "seed_argument.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kProgramName = "brivona-seeded";

// Appends each key to the log before the game handles it.
void logKeys(window::TForm1& form, const std::shared_ptr<std::FILE>& log)
{
    form.OnKeyPress = [log, handler = form.OnKeyPress](std::uint8_t& key) {
        std::fprintf(log.get(), "%u\n", static_cast<unsigned>(key));
        std::fflush(log.get());
        handler(key);
    };
}

} // namespace

int main(int argc, char** argv)
{
    const auto seed = argc == 2 ? e2e::parseSeed(argv[1]) : std::nullopt;
    if (!seed) {
        std::fprintf(stderr, "usage: %s SEED (a whole number below 4294967296)\n", kProgramName);
        return 2;
    }
    game::GameVariant variant;
    variant.programName = kProgramName;
    variant.seed = seed;
    if (const char* path = std::getenv("BRIVONA_KEY_LOG")) {
        const std::shared_ptr<std::FILE> log(std::fopen(path, "a"), [](std::FILE* file) {
            if (file != nullptr) {
                std::fclose(file);
            }
        });
        if (!log) {
            std::fprintf(stderr, "%s: cannot open the key log %s: %s\n", kProgramName, path, std::strerror(errno));
            return 1;
        }
        variant.adjustForm = [log](window::TForm1& form, platform::TimerService&) { logKeys(form, log); };
    }
    return game::runGame(variant);
}
