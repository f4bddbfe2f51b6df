// The free desktops' additions to SDL: everything X11 needs that SDL has no call for. Under SDL's
// Wayland driver every one of them leaves the window as SDL made it.

#include "platform/sdl/window_system.h"

#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/wayland/wayland_connection.h"
#include "platform/sdl/x11/pad_presence.h"
#include "platform/sdl/x11/x11_caption_check.h"
#include "platform/sdl/x11/x11_connection.h"
#include "platform/sdl/x11/x11_drag_messages.h"
#include "platform/sdl/x11/x11_frame.h"
#include "platform/sdl/x11/x11_frame_extents.h"
#include "platform/sdl/x11/x11_guarded_properties.h"
#include "platform/sdl/x11/x11_input_budget.h"
#include "platform/sdl/x11/x11_keymap.h"
#include "platform/sdl/x11/x11_keys.h"
#include "platform/sdl/x11/x11_screen.h"
#include "platform/sdl/x11/x11_shm_presenter.h"
#include "platform/sdl/x11/x11_structure_budget.h"
#include "platform/sdl/x11/x11_taskbar_entry.h"

#include <cerrno> // program_invocation_short_name
#include <cstdio>

namespace platform::sdl::window_system {
namespace {

// The frame where the window manager does not tell it before the window is shown: room for the
// title bar and borders of the usual window managers, theirs doubled at 200 % included.
constexpr FrameSize kFrameAllowance{16, 64};

// Where the desktop is scaled: the whole factor it asks for, no bigger than the work area (the
// screen less the panels) holds with the frame; the window is then moved onto it (SdlWindow).
int x11Scale(SDL_Window* window, const WindowSettings& settings)
{
    const int wanted = desktopScale(SDL_getenv("GDK_SCALE"), x11XftDpi(window));
    SDL_Rect area;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (wanted == 1 || display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) {
        return wanted;
    }
    // The frame depends on the window's hints: the window manager is asked with them in place.
    applyFixedFrame(window, settings.applicationTitle);
    const FrameSize frame = x11ExpectedFrame(window).value_or(kFrameAllowance);
    return fittingScale(wanted, settings.clientWidth, settings.clientHeight, area.w, area.h, frame);
}

} // namespace

void tellOnExit(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool tellAsked(const std::string& text)
{
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

std::string plannedVideoDriver()
{
    return chooseVideoDriver(SDL_getenv("SDL_VIDEODRIVER"), SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
}

int settleWindow(SDL_Window*& window, SdlVideo& video, const WindowSettings& settings,
                 const std::function<void(int scale)>& recreate)
{
    if (!video.onX11()) {
        return 1; // Wayland scales the buffer itself
    }
    int scale = 1;
    if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_UNKNOWN) {
        // The screen's own visual is none SDL draws on (8 or 30 bits): another of its visuals.
        const unsigned long visual = x11DrawableVisual(window);
        if (visual == 0) {
            throw StartupError("cannot show the window: SDL cannot draw on this X screen's " +
                               std::to_string(x11DefaultDepth(window)) +
                               "-bit colours and the screen offers no others (16, 24 or 30 bits work)");
        }
        scale = x11Scale(window, settings);
        SDL_DestroyWindow(window);
        window = nullptr;
        const X11ServerHold hold;
        video.restartOnX11Visual(visual);
        recreate(scale);
    } else if ((scale = x11Scale(window, settings)) > 1) {
        SDL_DestroyWindow(window);
        window = nullptr;
        recreate(scale);
    }
    return scale;
}

void dressWindow(SDL_Window* window, const WindowSettings& settings)
{
    applyFixedFrame(window, settings.applicationTitle);
    checkCaption(window);
    addTaskbarEntry(window, settings.applicationTitle);
    outliveWindow(x11WindowOf(window));
    reportLostX11Connection(window);
    reportLostWaylandConnection(window);
    coalesceKeymapChanges(window);
    budgetInput(window);
    budgetStructureChanges(window);
    dropDragMessages(window);
    guardWindowProperties(window);
}

void dressDialog(SDL_Window* box, const std::string& applicationTitle)
{
    applyDialogFrame(box, applicationTitle);
}

bool tieDialog(SDL_Window* box, SDL_Window* parent)
{
    // X11: transient for the main window, best before the box is shown, so that the window manager
    // places it as a dialog of the window from the start; Wayland has nothing to tie before the
    // box is shown (SDL: "Modal window was hidden").
    return SDL_SetWindowModalFor(box, parent) == 0;
}

void untieDialog(SDL_Window* /*box*/)
{
}

std::optional<int> newScale(SDL_Window* /*window*/)
{
    return std::nullopt; // chosen once: a change of Xft.dpi applies to windows opened after it
}

unsigned long nativeWindowOf(SDL_Window* window)
{
    return x11WindowOf(window);
}

bool windowStillExists(SDL_Window* window)
{
    return x11WindowExists(window);
}

std::optional<SystemKeyPress> keyPressOf(const SDL_SysWMmsg& message)
{
    return x11KeyPress(message);
}

void eventsPumped()
{
    checkWaylandConnection();
    keymapChangesPumped();
    guardedPropertiesPumped();
    inputBudgetPumped();
    structureBudgetPumped();
}

std::unique_ptr<DirectPresenter> directPresenter(SDL_Window* window)
{
    return makeShmPresenter(window); // none under SDL's Wayland driver
}

bool gamePadMayBePresent()
{
    static PadPresence presence; // the watch lasts as long as the program
    return presence.mayBePresent();
}

void translateSystemEvent(const SDL_SysWMmsg& message, unsigned long nativeWindow, std::vector<InputEvent>& out)
{
    if (isWindowDestroyed(message, nativeWindow) || handleTaskbarEvent(message)) {
        out.push_back(InputEvent::of(InputEvent::Kind::Close));
    } else if (const std::optional<std::uint8_t> control = x11ControlSymbolCharacter(message)) {
        out.push_back(InputEvent::typed(*control));
    }
}

} // namespace platform::sdl::window_system
