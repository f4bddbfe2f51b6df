/* The presenting floor: a bare SDL window of the game's size on the same software path (no GL),
 * written in C and streaming its script from the file, so that it costs no more memory than SDL
 * itself. It replays a game's loop trace after its own first frame: it wakes at each distinct
 * moment the game woke for (a tick, an input), presents the same areas at the same moments, and
 * does nothing else. It sleeps as a good loop would: one ppoll() on the X connection to the
 * next moment with 1 us of timer slack (its timeout a thousandth short, for the kernel's poll
 * slack, as the game's), and SDL is pumped only when the connection is readable
 * or Xlib holds events already. Then, titled "floor keys", it waits the same way for keys and
 * shows each 4 or 6 by a present of a car-sized area, until q: the floor of key-to-present.
 * Records its wake-ups, keys and presents in the loop trace's format (trace_format.h).
 *   floor-window GAME_TRACE TRACE_FILE
 * With GAME_TRACE "-" it shows one whole frame and waits for the end: the bare window of the
 * start-up and memory figures. */

#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

/* The loop trace's record, as trace_format.h lays it out. */
enum { kStart = 0, kTick = 1, kInput = 2, kPresent = 3, kArea = 4, kPresentBegins = 5 };
struct Record {
    int64_t timeNs;
    int64_t value;
    int32_t kind;
    int32_t detail;
};

/* Moments closer than this to the one before are the same wake-up. */
#define SAME_WAKE_NS 500000
#define MAX_AREAS 64

static FILE* trace;
static Display* display;
static int connection = -1;
static volatile sig_atomic_t stopped;
static volatile sig_atomic_t raceStarted;

static int64_t monotonicNs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static void record(int32_t kind, int32_t detail, int64_t value)
{
    const struct Record r = {monotonicNs(), value, kind, detail};
    fwrite(&r, sizeof r, 1, trace);
}

static void onStop(int signal)
{
    (void)signal;
    stopped = 1;
}

static void onRaceStart(int signal)
{
    (void)signal;
    raceStarted = 1;
}

/* Takes SDL's events; a key 4 or 6 is answered by `onKey`. Returns 1 on q or a quit. */
static int takeEvents(SDL_Window* window, SDL_Surface* surface, int answerKeys)
{
    SDL_Event event;
    int quit = 0;
    SDL_PumpEvents();
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q)) {
            quit = 1;
        } else if (answerKeys && event.type == SDL_KEYDOWN &&
                   (event.key.keysym.sym == SDLK_4 || event.key.keysym.sym == SDLK_6)) {
            static Uint32 colour = 0x808080;
            const SDL_Rect car = {128, 288, 33, 33};
            record(kInput, (int32_t)event.key.keysym.sym, 0);
            record(kPresentBegins, 0, 0);
            colour ^= 0x00FF00;
            SDL_FillRect(surface, &car, colour);
            SDL_UpdateWindowSurfaceRects(window, &car, 1);
            record(kPresent, 1, 33 * 33);
        }
    }
    return quit;
}

/* Sleeps until `untilNs` (for ever when negative), taking SDL's events whenever the X connection
 * has some. Returns 1 when a quit came. */
static int sleepUntil(int64_t untilNs, SDL_Window* window, SDL_Surface* surface, int answerKeys)
{
    for (;;) {
        if (stopped) {
            return 1;
        }
        if (untilNs < 0 && raceStarted && !answerKeys) {
            return 0; /* waiting for the start of the race */
        }
        if (XEventsQueued(display, QueuedAlready) > 0 && takeEvents(window, surface, answerKeys)) {
            return 1;
        }
        struct timespec timeout = {0, 0};
        if (untilNs >= 0) {
            const int64_t rest = untilNs - monotonicNs();
            if (rest <= 0) {
                return 0;
            }
            /* As the game asks: a thousandth less, the kernel's poll slack, so that the latest
             * wake-up lands on the moment rather than after it. */
            const int64_t asked = rest - rest / 1001;
            timeout.tv_sec = (time_t)(asked / 1000000000);
            timeout.tv_nsec = (long)(asked % 1000000000);
        }
        struct pollfd fd = {connection, POLLIN, 0};
        const int ready = ppoll(&fd, 1, untilNs >= 0 ? &timeout : NULL, NULL);
        if (ready < 0 && errno != EINTR) {
            fprintf(stderr, "floor-window: ppoll: %s\n", strerror(errno));
            return 1;
        }
        if (ready > 0 && takeEvents(window, surface, answerKeys)) {
            return 1;
        }
    }
}

static void present(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* areas, int count)
{
    static Uint32 colour = 0x808080;
    int64_t pixels = 0;
    record(kPresentBegins, 0, 0);
    colour ^= 0x00FF00;
    for (int i = 0; i < count; ++i) {
        SDL_FillRect(surface, &areas[i], colour);
        pixels += (int64_t)areas[i].w * areas[i].h;
    }
    SDL_UpdateWindowSurfaceRects(window, areas, count);
    record(kPresent, count, pixels);
}

/* The time of the game's first key: the moment the replay is set against. */
static int64_t firstInputNs(FILE* script)
{
    struct Record r;
    int64_t found = -1;
    while (found < 0 && fread(&r, sizeof r, 1, script) == 1) {
        if (r.kind == kInput) {
            found = r.timeNs;
        }
    }
    rewind(script);
    return found;
}

/* Replays the game's first frame, then, once the race starts, its wake-ups and presents, each at
 * its time after the game's first key. */
static int replay(FILE* script, SDL_Window* window, SDL_Surface* surface)
{
    const int64_t gameZero = firstInputNs(script);
    struct Record r;
    SDL_Rect areas[MAX_AREAS];
    int count = 0;
    int presenting = 0;
    int shownFirst = 0;
    int64_t begins = 0;
    int64_t lastWake = INT64_MIN / 2;
    int64_t zero = -1; /* our time of the game's first key */
    if (gameZero < 0) {
        fprintf(stderr, "floor-window: the game's trace has no key\n");
        return 1;
    }
    while (fread(&r, sizeof r, 1, script) == 1) {
        if (r.kind == kArea && presenting && count < MAX_AREAS) {
            const int64_t v = r.value;
            areas[count].x = (int16_t)(v >> 48);
            areas[count].y = (int16_t)(v >> 32);
            areas[count].w = (int16_t)(v >> 16);
            areas[count].h = (int16_t)v;
            ++count;
            continue;
        }
        if (presenting) { /* its areas are all read: show them */
            present(window, surface, areas, count);
            presenting = 0;
            if (!shownFirst) {
                shownFirst = 1;
                if (sleepUntil(-1, window, surface, 0)) { /* until the race starts */
                    return 1;
                }
                zero = monotonicNs();
            }
        }
        const int64_t at = r.kind == kPresent ? begins : r.timeNs;
        if (r.kind == kPresentBegins) {
            begins = r.timeNs;
            continue;
        }
        if (shownFirst && at < gameZero) {
            continue; /* the game's waiting phase */
        }
        if (r.kind == kPresent || r.kind == kTick || r.kind == kInput) {
            if (shownFirst && at - lastWake > SAME_WAKE_NS) {
                if (sleepUntil(zero + (at - gameZero), window, surface, 0)) {
                    return 1;
                }
                if (r.kind != kPresent) {
                    /* a tick keeps the game's timer number, for the cadence of the track's presents */
                    record(kTick, r.kind == kTick ? r.detail : 0, zero + (at - gameZero));
                }
                lastWake = at;
            }
            if (r.kind == kPresent) {
                presenting = 1;
                count = 0;
            }
        }
    }
    if (presenting) {
        present(window, surface, areas, count);
    }
    return 0;
}

/* As the game does (src/platform/sdl/session_bus.h): with no session bus, SDL_Init would have
   libdbus autolaunch one, which costs the start-up time the game does not spend. */
static void keepSessionBusFromAutolaunching(void)
{
    if (getenv("DBUS_SESSION_BUS_ADDRESS") != NULL) {
        return;
    }
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime != NULL && *runtime != '\0') {
        char bus[4096];
        snprintf(bus, sizeof bus, "%s/bus", runtime);
        if (access(bus, F_OK) == 0) {
            return;
        }
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: floor-window GAME_TRACE|- TRACE_FILE\n");
        return 2;
    }
    FILE* script = NULL;
    if (strcmp(argv[1], "-") != 0 && (script = fopen(argv[1], "rb")) == NULL) {
        fprintf(stderr, "floor-window: cannot read %s\n", argv[1]);
        return 1;
    }
    trace = fopen(argv[2], "wb");
    if (trace == NULL) {
        fprintf(stderr, "floor-window: cannot write %s\n", argv[2]);
        return 1;
    }
    setvbuf(trace, NULL, _IOFBF, 1 << 16);
    prctl(PR_SET_TIMERSLACK, 1000UL); /* as the game sleeps */
    signal(SIGTERM, onStop);
    signal(SIGUSR1, onRaceStart);

    keepSessionBusFromAutolaunching();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "floor-window: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 640, 87, 290, 449, 0) /* beside the game, not over it */;
    SDL_Surface* surface = window != NULL ? SDL_GetWindowSurface(window) : NULL;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (surface == NULL || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        fprintf(stderr, "floor-window: %s\n", surface == NULL ? SDL_GetError() : "not on X11");
        SDL_Quit();
        return 1;
    }
    display = info.info.x11.display;
    connection = ConnectionNumber(display);
    record(kStart, 0, 0);
    int quit = 0;
    if (script == NULL) {
        const SDL_Rect whole = {0, 0, 290, 449};
        present(window, surface, &whole, 1);
        quit = sleepUntil(-1, window, surface, 0);
    } else {
        quit = replay(script, window, surface);
        fclose(script);
        if (!quit) {
            SDL_SetWindowTitle(window, "floor keys");
            sleepUntil(-1, window, surface, 1);
        }
    }
    fclose(trace);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
