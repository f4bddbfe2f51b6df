// What Windows adds to SDL. SDL gives a window of fixed size a caption, the system menu, the close
// button and a minimise button; the game's frame has no minimise or maximise button, and without
// their styles Windows greys Minimize and Maximize in the system menu. The error box's frame is a
// dialog's, and the box is modal: its owner, the main window, is disabled while it is up. The
// taskbar's entry is a window of its own (windows_taskbar_entry.h); both windows answer Alt+Space
// and a monitor's change of DPI themselves (windows_messages.h). A GUI program (the game is one:
// it opens no console) started from Explorer or the Start menu has no standard error, one started
// from a console or with its output redirected has one: a message that ends the program goes
// there when there is one, into a message box when not.

#include "platform/sdl/window_system.h"

#include "platform/base/program_name.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/windows/windows_dpi.h"
#include "platform/sdl/windows/windows_messages.h"
#include "platform/sdl/windows/windows_taskbar_entry.h"

#include <SDL_syswm.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace platform::sdl::window_system {
namespace {

// The factor the main window is drawn at, which the error box takes when it opens.
int gameScale = 1;
HWND gameWindow = nullptr;

HWND windowHandle(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
        return nullptr;
    }
    return info.info.win.window;
}

void fixFrame(SDL_Window* window, LONG_PTR extendedStyles)
{
    HWND handle = windowHandle(window);
    if (handle == nullptr) {
        PlayFailure("cannot give the window its frame").failed(SDL_GetError());
        return;
    }
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    SetWindowLongPtrW(handle, GWL_STYLE,
                      style & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    if (extendedStyles != 0) {
        SetWindowLongPtrW(handle, GWL_EXSTYLE, GetWindowLongPtrW(handle, GWL_EXSTYLE) | extendedStyles);
    }
    // The frame is drawn anew with the styles it has now; size and place stay.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

std::wstring wide(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

bool hasStandardHandle(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool hasStandardError()
{
    return hasStandardHandle(STD_ERROR_HANDLE);
}

} // namespace

void tellOnExit(const std::string& line)
{
    if (hasStandardError()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        return;
    }
    // The box's title names the game already.
    const std::string prefix = std::string(platform::programName()) + ": ";
    const std::string text = line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
    MessageBoxW(nullptr, wide(text).c_str(), L"Brivona", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool tellAsked(const std::string& text)
{
    if (hasStandardHandle(STD_OUTPUT_HANDLE)) {
        return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    }
    MessageBoxW(nullptr, wide(text).c_str(), L"Brivona", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    return true;
}

std::string plannedVideoDriver()
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && *asked != '\0' ? asked : "windows";
}

int settleWindow(SDL_Window*& window, SdlVideo& /*video*/, const WindowSettings& settings,
                 const std::function<void(int scale)>& recreate)
{
    HWND handle = windowHandle(window);
    if (handle == nullptr) {
        return 1;
    }
    RECT placed{};
    GetWindowRect(handle, &placed);
    gameScale = scaleAt(handle, settings.clientWidth, settings.clientHeight, windowDpi(handle), workAreaAround(placed));
    if (gameScale > 1) {
        SDL_DestroyWindow(window);
        window = nullptr;
        recreate(gameScale);
    }
    return gameScale;
}

void dressWindow(SDL_Window* window, const WindowSettings& settings)
{
    fixFrame(window, 0);
    if (HWND handle = windowHandle(window)) {
        gameWindow = handle;
        HWND entry = addTaskbarEntry(handle, wide(settings.applicationTitle));
        answerBeforeSdl(window, handle, settings.clientWidth, settings.clientHeight, gameScale, entry);
    }
}

void dressDialog(SDL_Window* box, const std::string& /*applicationTitle*/)
{
    fixFrame(box, WS_EX_DLGMODALFRAME);
    if (HWND handle = windowHandle(box)) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(box, &width, &height);
        answerBeforeSdl(box, handle, width / gameScale, height / gameScale, gameScale);
    }
}

bool tieDialog(SDL_Window* box, SDL_Window* parent)
{
    // SDL has no modal windows here: the box is owned by the main window, as a dialog is, which
    // keeps it above the window.
    HWND boxHandle = windowHandle(box);
    HWND owner = windowHandle(parent);
    if (boxHandle == nullptr || owner == nullptr) {
        SDL_SetError("no window handle");
        return false;
    }
    SetLastError(0);
    if (SetWindowLongPtrW(boxHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner)) == 0 && GetLastError() != 0) {
        SDL_SetError("SetWindowLongPtr failed with error %lu", GetLastError());
        return false;
    }
    // Modal, as Windows' own message boxes are: the main window takes no input, nor the
    // keyboard, until the box goes.
    EnableWindow(owner, FALSE);
    return true;
}

void untieDialog(SDL_Window* box)
{
    HWND boxHandle = windowHandle(box);
    HWND owner = boxHandle != nullptr ? GetWindow(boxHandle, GW_OWNER) : nullptr;
    if (owner != nullptr) {
        EnableWindow(owner, TRUE);
    }
}

std::optional<int> newScale(SDL_Window* window)
{
    HWND handle = windowHandle(window);
    const std::optional<int> scale = handle != nullptr ? takeNewScale(handle) : std::nullopt;
    if (scale && handle == gameWindow) {
        gameScale = *scale;
    }
    return scale;
}

unsigned long nativeWindowOf(SDL_Window* /*window*/)
{
    return 0; // the game reads none of Windows' own messages: SDL translates all it needs
}

bool windowStillExists(SDL_Window* /*window*/)
{
    return true; // another program cannot destroy a window of ours
}

std::optional<SystemKeyPress> keyPressOf(const SDL_SysWMmsg& /*message*/)
{
    // SDL's modifiers say it: Windows gives AltGr as Ctrl with the right Alt, and composes dead
    // keys itself before SDL's text input.
    return std::nullopt;
}

void eventsPumped()
{
}

void translateSystemEvent(const SDL_SysWMmsg& /*message*/, unsigned long /*nativeWindow*/,
                          std::vector<InputEvent>& /*out*/)
{
}

bool gamePadMayBePresent()
{
    return true; // SDL's own device notifications find them
}

std::unique_ptr<DirectPresenter> directPresenter(SDL_Window* /*window*/)
{
    return nullptr; // SDL's window surface is a DIB section, drawn with no round trip
}

} // namespace platform::sdl::window_system
