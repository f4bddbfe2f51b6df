#pragma once
// What the window system under SDL adds to the shared backend. The shared files (window, input,
// presenting, the error box) call these at the same points on every platform; each build links
// one room's definitions: x11/ on the free desktops (where SDL's Wayland driver gets what suits
// it), and a room of its own for each other platform. A port adds a room and its platform file
// (cmake/platforms/, where the platform is chosen), and changes no shared file.

#include "platform/base/input.h"
#include "platform/paint/framebuffer.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Only SDL.h here: SDL_syswm.h brings the window systems' headers, whose macros (Expose, None,
// Status) clash with our names.
struct SDL_SysWMmsg;

namespace platform::sdl {

class SdlVideo;
struct WindowSettings;

namespace window_system {

// A message the program ends with, one line without its newline: on standard error, where the
// user sees it; where a program has none (a Windows program started from the desktop), in a
// message box.
void tellOnExit(const std::string& line);
// What the user asked the program to print (its usage, its version), lines ending in newlines:
// on standard output, or in a message box where a program has none. False when it could not be
// written.
bool tellAsked(const std::string& text);

// The video driver SDL is to start: the one SDL_VIDEODRIVER names, else the platform's own.
std::string plannedVideoDriver();

// The whole factor the window is drawn at, decided once `window` exists (hidden, at 100 %). When
// the system needs another visual or size, `recreate(scale)` makes the window again, after
// `window` was destroyed and set to null. Throws StartupError when the window cannot be shown.
int settleWindow(SDL_Window*& window, SdlVideo& video, const WindowSettings& settings,
                 const std::function<void(int scale)>& recreate);

// The window's frame, its close and connection handling, once it has its final size and before it
// is first shown.
void dressWindow(SDL_Window* window, const WindowSettings& settings);
// The error box's frame: fixed, moved and closed only, a dialog to the window manager.
void dressDialog(SDL_Window* box, const std::string& applicationTitle);
// Ties the error box to the main window, as a dialog is tied (kept above it, placed by it). False,
// with SDL's error set, when it could not be done now: some systems take it only once the box is
// shown.
bool tieDialog(SDL_Window* box, SDL_Window* parent);
// Before the error box goes: gives back what tieDialog took. Windows disables the owner of a modal
// box while it is up, and enables it before the box goes, so that the owner is active next.
void untieDialog(SDL_Window* box);

// The factor the window system chose anew for `window` (the main window or the error box) since
// the last call, the window already at its new size: on Windows when it moved to a monitor of
// another DPI. Nothing where it stays.
std::optional<int> newScale(SDL_Window* window);

// The window system's own id of the window, which its system events name; 0 where there is none.
unsigned long nativeWindowOf(SDL_Window* window);
// False once another client destroyed the window, which SDL must then not take down itself.
bool windowStillExists(SDL_Window* window);

// A key press as the window system's own event tells it, beyond SDL's key events.
struct SystemKeyPress {
    // Typed with Alt (Ctrl+Alt, the Windows desktop's AltGr, types as usual) or with the Windows
    // key: its characters are the desktop's, never the window's.
    bool forTheSystem = false;
    // A dead key, which types nothing at once, and the Windows-1252 accent it types alone (none
    // for an accent that Windows-1252 lacks).
    bool dead = false;
    std::optional<std::uint8_t> accent;
};
// The key press that `message` reports: nothing for any other event. Where the window system's
// key events are not seen, SDL's modifiers say what they can and dead keys are left to SDL.
std::optional<SystemKeyPress> keyPressOf(const SDL_SysWMmsg& message);

// A way to put frames on the window beside SDL's window surface, where the window system has one
// that does not wait for the server (X11's MIT-SHM with a completion event).
class DirectPresenter {
public:
    virtual ~DirectPresenter() = default;
    // Shows `areas` of `frame` at the window's whole scale. False when it cannot: SDL's window
    // surface presents this frame and the rest.
    virtual bool present(const Framebuffer& frame, const std::vector<TRect>& areas) = 0;
};
// Asked once for the main window, at its first present (it has its final size then; the error
// box keeps SDL's): null where there is none, or it does not work with this display.
std::unique_ptr<DirectPresenter> directPresenter(SDL_Window* window);

// After every SDL_PumpEvents.
void eventsPumped();
// Whether a game pad may be plugged in now. Until it says so SDL's game controller subsystem (its
// device monitor, libraries and memory) is not started; it is asked as the backend starts and at
// every pump until then. True where the system cannot tell without SDL.
bool gamePadMayBePresent();
// Input that only the window system's own events carry, appended to `out`.
void translateSystemEvent(const SDL_SysWMmsg& message, unsigned long nativeWindow, std::vector<InputEvent>& out);

} // namespace window_system
} // namespace platform::sdl
