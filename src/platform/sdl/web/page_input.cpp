// The page's on-screen buttons type through the keyboard's path: what SDL's keyboard handlers
// push for a key, into SDL's queue, where the backend translates it as any key (sdl_input.h)
// and the loop's event watch wakes for it. Enter (13) is a key press, as the keyboard sends it;
// every other character is text. Held, they repeat as a pad's buttons do (pad_mapping.h).

#include "platform/base/pad_mapping.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstring>

namespace {

void pushKey(SDL_Window* window, Uint32 type, SDL_Keycode key, SDL_Scancode code)
{
    SDL_Event event{};
    event.type = type;
    event.key.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brivona_type(int character)
{
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (character == '\r') {
        pushKey(window, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
        pushKey(window, SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
        return;
    }
    if (character <= 0 || character > 0x7F) {
        return; // the buttons type ASCII only
    }
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    event.text.text[0] = static_cast<char>(character);
    SDL_PushEvent(&event);
}

// The held buttons' repeat, for page.js: the first after this many milliseconds...
extern "C" EMSCRIPTEN_KEEPALIVE int brivona_repeat_delay_ms()
{
    return static_cast<int>(platform::kPadRepeatDelayNs / 1'000'000);
}

// ...then this many a second.
extern "C" EMSCRIPTEN_KEEPALIVE int brivona_repeats_per_second()
{
    return static_cast<int>(platform::kPadRepeatsPerSecond);
}
