// The real game with SDL's virtual pads, for the end-to-end test of game pads: a thread reads one
// command a line from the file named first on the command line (a FIFO) and plugs in, presses and
// pulls out virtual pads as a player would real ones, while the game runs as brivona does.
//
//   brivona-pad-game COMMANDS LOG [SEED]
//
// With a SEED, every race draws from it (as brivona-seeded's do).
//   plug                 a new pad; pads are numbered from 1 in the order they were plugged in.
//                        Once the game has opened it, "plugged N" goes to LOG.
//   press N BUTTON       BUTTON by SDL's name (a, dpleft, rightshoulder, ...)
//   release N BUTTON
//   stick N VALUE        the left stick's x, -32768 to 32767
//   unplug N             "unplugged N" goes to LOG once the game has let it go.
// Each character the key handler receives goes to LOG as "key CODE MICROSECONDS": the time since
// the last press or stick command, how long the pad's input took to reach the game (the figures
// in the README's section on game pads come from it, through bench/pad_wait.sh).

#include "game_main.h"
#include "seed_argument.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::atomic<std::int64_t> lastCommandNs{0};
std::FILE* logFile = nullptr;

void logLine(const std::string& line)
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> held(lock);
    std::fprintf(logFile, "%s\n", line.c_str());
    std::fflush(logFile);
}

class PadDriver {
public:
    explicit PadDriver(const char* commands)
    {
        // The game starts SDL's game controllers once a pad device shows in /dev/input; virtual
        // pads never do, so the program that plugs them in starts them itself (on the loop's
        // thread, before the loop runs), and the game sees them started.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "brivona-pad-game: cannot start SDL's game controllers: %s\n", SDL_GetError());
        }
        fifo_ = open(commands, O_RDWR | O_CLOEXEC); // read-write: never at its end between writers
        if (fifo_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) {
            std::fprintf(stderr, "brivona-pad-game: cannot open %s: %s\n", commands, std::strerror(errno));
            return;
        }
        thread_ = std::thread([this] { run(); });
    }
    ~PadDriver()
    {
        if (thread_.joinable()) {
            const char stop = 0;
            (void)!write(stop_[1], &stop, 1);
            thread_.join();
        }
        for (auto& [number, joystick] : pads_) {
            unplug(number);
        }
        for (const int fd : {fifo_, stop_[0], stop_[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    PadDriver(const PadDriver&) = delete;
    PadDriver& operator=(const PadDriver&) = delete;

private:
    void run()
    {
        std::string pending;
        char buffer[256];
        for (;;) {
            pollfd fds[2] = {{fifo_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 && errno != EINTR) {
                return;
            }
            if ((fds[1].revents & POLLIN) != 0) {
                return;
            }
            const ssize_t got = read(fifo_, buffer, sizeof buffer);
            if (got <= 0) {
                continue;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                execute(pending.substr(0, end));
            }
        }
    }

    void execute(const std::string& line)
    {
        std::istringstream words(line);
        std::string command;
        int number = 0;
        std::string argument;
        words >> command >> number >> argument;
        if (command == "plug") {
            SDL_VirtualJoystickDesc desc{};
            desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            desc.name = "virtual pad";
            const int index = SDL_JoystickAttachVirtualEx(&desc);
            SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
            if (joystick == nullptr) {
                std::fprintf(stderr, "brivona-pad-game: cannot plug in a virtual pad: %s\n", SDL_GetError());
                return;
            }
            pads_[++plugged_] = joystick;
            // The game finds it at its next look for pads, within a second.
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            for (int waited = 0; SDL_GameControllerFromInstanceID(id) == nullptr && waited < 10'000; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            logLine(SDL_GameControllerFromInstanceID(id) != nullptr ? "plugged " + std::to_string(plugged_)
                                                                    : "not opened " + std::to_string(plugged_));
            return;
        }
        const auto pad = pads_.find(number);
        if (pad == pads_.end()) {
            std::fprintf(stderr, "brivona-pad-game: no pad %d for \"%s\"\n", number, line.c_str());
            return;
        }
        if (command == "unplug") {
            const SDL_JoystickID id = SDL_JoystickInstanceID(pad->second);
            unplug(number);
            pads_.erase(pad);
            seen(line, [id] { return SDL_GameControllerFromInstanceID(id) == nullptr; });
            logLine("unplugged " + std::to_string(number));
        } else if (command == "press" || command == "release") {
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(argument.c_str());
            const Uint8 state = command == "press" ? SDL_PRESSED : SDL_RELEASED;
            lastCommandNs = monotonicNs();
            SDL_JoystickSetVirtualButton(pad->second, button, state);
            seen(line, [&] { return SDL_JoystickGetButton(pad->second, button) == state; });
        } else if (command == "stick") {
            const auto value = static_cast<Sint16>(std::stoi(argument));
            lastCommandNs = monotonicNs();
            SDL_JoystickSetVirtualAxis(pad->second, SDL_CONTROLLER_AXIS_LEFTX, value);
            seen(line, [&] { return SDL_JoystickGetAxis(pad->second, SDL_CONTROLLER_AXIS_LEFTX) == value; });
        } else {
            std::fprintf(stderr, "brivona-pad-game: unknown command \"%s\"\n", line.c_str());
        }
    }

    // A virtual pad holds a state, not a queue of presses: the next command waits until the game
    // has pumped SDL, which reads the state, as a finger stays on a button until the pad sent it.
    template <typename Seen>
    static void seen(const std::string& line, Seen&& done)
    {
        for (int waited = 0; waited < 10'000; ++waited) {
            if (done()) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        logLine("unseen: " + line);
    }

    void unplug(int number)
    {
        SDL_Joystick* joystick = pads_.at(number);
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

    int fifo_ = -1;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::map<int, SDL_Joystick*> pads_;
    int plugged_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    game::GameVariant variant;
    variant.programName = "brivona-pad-game";
    if (argc < 3 || !e2e::readOptionalSeed(argc, argv, 3, variant.seed)) {
        std::fprintf(stderr, "usage: %s COMMANDS LOG [SEED] (a whole number below 4294967296)\n", variant.programName);
        return 2;
    }
    const char* commands = argv[1];
    logFile = std::fopen(argv[2], "w");
    if (logFile == nullptr) {
        std::fprintf(stderr, "brivona-pad-game: cannot write %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    variant.adjustForm = [](window::TForm1& form, platform::TimerService&) {
        form.OnKeyPress = [handler = form.OnKeyPress](std::uint8_t& key) {
            logLine("key " + std::to_string(key) + " " + std::to_string((monotonicNs() - lastCommandNs) / 1000));
            handler(key);
        };
    };
    variant.attach = [commands](platform::Application&, const platform::Clock&) {
        return std::static_pointer_cast<void>(std::make_shared<PadDriver>(commands));
    };
    const int status = game::runGame(variant);
    std::fclose(logFile);
    return status;
}
