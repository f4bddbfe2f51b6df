/*
 * Puts a window procedure in front of SDL's, its state hung on the window as a property.
 * answerBeforeSdl installs both; answerFirst then sees the window's messages first and hands SDL's
 * procedure those it does not settle itself. rescale leaves a new factor in the state, which
 * takeNewScale collects later. The state lives until WM_NCDESTROY, which frees it.
 */
#include "platform/sdl/windows/windows_messages.h"

#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/windows/windows_dpi.h"

#include <SDL.h>

#include <string>

namespace platform::sdl {
namespace {

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0 // Windows 8.1
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4 // Windows 10 1703
#endif

constexpr const wchar_t* kProperty = L"Brivona.OwnMessages";

// One on the heap for each answering window, reached through its property. width and height stay
// the client size at 100 %, so factors never compound: 640 is 1280 at factor 2 and 640 again at 1.
struct OwnMessages {
    SDL_Window* sdlWindow = nullptr;
    WNDPROC sdlProcedure = nullptr;
    int width = 0;
    int height = 0;
    int scale = 1;
    bool rescaled = false;
    HWND tied = nullptr;
};

OwnMessages* ownMessagesOf(HWND window)
{
    return static_cast<OwnMessages*>(GetPropW(window, kProperty));
}

// Chooses the factor at `dpi` for the monitor `suggested` lies on (Windows' own rectangle for the
// window there) and gives the window its size, moved onto the work area as little as it takes.
void rescale(HWND window, OwnMessages& own, int dpi, const RECT& suggested)
{
    const RECT area = workAreaAround(suggested);
    own.scale = scaleAt(window, own.width, own.height, dpi, area);
    own.rescaled = true;
    const SIZE size = framedSize(window, own.width * own.scale, own.height * own.scale, dpi);
    const Corner corner = windowCorner({suggested.left, suggested.top}, size.cx, size.cy,
                                       {area.left, area.top, area.right - area.left, area.bottom - area.top});
    // Through SDL, which keeps a window of fixed size at the size it knows (WM_GETMINMAXINFO).
    SDL_SetWindowSize(own.sdlWindow, own.width * own.scale, own.height * own.scale);
    // Moves only: with SWP_NOSIZE the two zeros are ignored, and the size set through SDL stands.
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK answerFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    OwnMessages* own = ownMessagesOf(window);
    if (own == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Copied out because WM_NCDESTROY deletes own before the last line calls this procedure.
    const WNDPROC sdlProcedure = own->sdlProcedure;
    switch (message) {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam itself in WM_SYSCOMMAND, so they are masked off
        // before comparing.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ') { // lParam: the key's character
            return DefWindowProcW(window, message, wParam, lParam);
        }
        break;
    case WM_EXITMENULOOP:
        SDL_ResetKeyboard();
        break;
    case WM_GETDPISCALEDSIZE: {
        const auto dpi = static_cast<int>(wParam);
        // No target rectangle comes with this message, so the size is not held to a work area;
        // rescale does that at WM_DPICHANGED.
        const int scale = desktopScale(nullptr, static_cast<double>(dpi));
        *reinterpret_cast<SIZE*>(lParam) = framedSize(window, own->width * scale, own->height * scale, dpi);
        return TRUE;
    }
    case WM_DPICHANGED:
        rescale(window, *own, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sdlProcedure));
        // Removed before the delete below, so that no later lookup reaches freed state.
        RemovePropW(window, kProperty);
        if (own->tied != nullptr) {
            DestroyWindow(own->tied);
        }
        delete own;
        break;
    default:
        break;
    }
    return CallWindowProcW(sdlProcedure, window, message, wParam, lParam);
}

} // namespace

void answerBeforeSdl(SDL_Window* sdlWindow, HWND window, int width, int height, int scale, HWND tied)
{
    const auto sdlProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    auto* own = new OwnMessages{sdlWindow, sdlProcedure, width, height, scale, false, tied};
    // The property is set before the procedure is swapped: without it answerFirst would send
    // messages to DefWindowProcW, past SDL.
    if (sdlProcedure == nullptr || SetPropW(window, kProperty, own) == 0 ||
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&answerFirst)) == 0) {
        RemovePropW(window, kProperty);
        delete own;
        PlayFailure("cannot answer the window's messages (Alt+Space, the monitor's scale)")
            .failed("error " + std::to_string(GetLastError()));
    }
}

std::optional<int> takeNewScale(HWND window)
{
    OwnMessages* own = ownMessagesOf(window);
    if (own == nullptr || !own->rescaled) {
        return std::nullopt;
    }
    // Each change is reported once; of two between calls, only the later factor is seen.
    own->rescaled = false;
    return own->scale;
}

} // namespace platform::sdl
