/*
 * Measures windows at their monitor's DPI and turns the result into a whole drawing factor.
 * scaleAt joins the parts: desktopScale proposes a factor for the DPI, framedSize tells what the
 * frame adds, and fittingScale settles both against the work area its caller passes in. The
 * per-window DPI calls are looked up by name, each with a fallback where user32 lacks them.
 */
#include "platform/sdl/windows/windows_dpi.h"

#include "platform/sdl/desktop_scale.h"

namespace platform::sdl {
namespace {

constexpr int kBaseDpi = 96;

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// A call of user32 that older Windows lack (they are looked up, so that the game still starts there).
template <typename Call>
Call user32Call(const char* name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
}

int systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kBaseDpi;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : kBaseDpi;
}

} // namespace

int windowDpi(HWND window)
{
    // Looked up once, at the first call, and kept even when null. A missing function and an answer
    // of 0 (an invalid window) both end at the system's DPI.
    static const auto getDpiForWindow = user32Call<GetDpiForWindowCall>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
    return dpi != 0 ? static_cast<int>(dpi) : systemDpi();
}

SIZE framedSize(HWND window, int width, int height, int dpi)
{
    static const auto adjustForDpi = user32Call<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    RECT rect{0, 0, width, height};
    const BOOL adjusted = adjustForDpi != nullptr
                              ? adjustForDpi(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi))
                              : AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
    if (adjusted == 0) {
        rect = {0, 0, width, height};
    }
    // The frame grows outwards from the client area, so left and top can be negative: edges at -8
    // and 648 give a width of 656.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

RECT workAreaAround(const RECT& rect)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info) == 0) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    }
    return info.rcWork;
}

int scaleAt(HWND window, int width, int height, int dpi, const RECT& area)
{
    const int wanted = desktopScale(nullptr, static_cast<double>(dpi));
    // The frame grows with the DPI, not with the factor: it is measured at the DPI.
    const SIZE framed = framedSize(window, width, height, dpi);
    // What the frame alone adds: a 640 x 480 client framed to 656 x 519 leaves 16 x 39.
    const FrameSize frame{framed.cx - width, framed.cy - height};
    return fittingScale(wanted, width, height, area.right - area.left, area.bottom - area.top, frame);
}

} // namespace platform::sdl
