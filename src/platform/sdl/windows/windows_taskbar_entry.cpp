#include "platform/sdl/windows/windows_taskbar_entry.h"

#include "platform/sdl/sdl_failure.h"

#include <string>

namespace platform::sdl {
namespace {

constexpr const wchar_t* kClassName = L"Brivona.TaskbarEntry";
constexpr UINT kPassActivation = WM_APP + 1;

HWND gameOf(HWND entry)
{
    return reinterpret_cast<HWND>(GetWindowLongPtrW(entry, GWLP_USERDATA));
}

LRESULT CALLBACK entryProcedure(HWND entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        // Passed on once the activation is over: activating another window while it goes on
        // would be a second one inside the first.
        if (LOWORD(wParam) != WA_INACTIVE) {
            PostMessageW(entry, kPassActivation, 0, 0);
        }
        return 0;
    case kPassActivation:
        if (GetActiveWindow() == entry) {
            // The window of ours last active: the game's, or the error box over it.
            HWND last = GetLastActivePopup(entry);
            SetForegroundWindow(last != entry && last != nullptr ? last : gameOf(entry));
        }
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_RESTORE:
        case SC_SIZE:
        case SC_MOVE:
            return 0; // the game's window keeps its size and place, as its own frame has it
        default:
            break;
        }
        break;
    case WM_CLOSE:
        PostMessageW(gameOf(entry), WM_CLOSE, 0, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(entry, message, wParam, lParam);
}

// The program's icon (its resource 1) at the given size, else the one SDL gave the game's window.
HICON iconOf(HWND game, int size, WPARAM which)
{
    auto* icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    return icon != nullptr ? icon : reinterpret_cast<HICON>(SendMessageW(game, WM_GETICON, which, 0));
}

bool registerEntryClass()
{
    WNDCLASSEXW entryClass{};
    entryClass.cbSize = sizeof entryClass;
    entryClass.lpfnWndProc = &entryProcedure;
    entryClass.hInstance = GetModuleHandleW(nullptr);
    entryClass.lpszClassName = kClassName;
    return RegisterClassExW(&entryClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND entryFailed()
{
    PlayFailure("cannot give the program its taskbar entry").failed("error " + std::to_string(GetLastError()));
    return nullptr;
}

} // namespace

HWND addTaskbarEntry(HWND game, const std::wstring& applicationTitle)
{
    if (!registerEntryClass()) {
        return entryFailed();
    }
    // A caption and a system menu make it an application's window to the taskbar; no size makes
    // it one nobody sees.
    HWND entry = CreateWindowExW(0, kClassName, applicationTitle.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                                 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (entry == nullptr) {
        return entryFailed();
    }
    SetWindowLongPtrW(entry, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(game));
    SendMessageW(entry, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(iconOf(game, GetSystemMetrics(SM_CXICON), ICON_BIG)));
    SendMessageW(entry, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(iconOf(game, GetSystemMetrics(SM_CXSMICON), ICON_SMALL)));
    SetWindowLongPtrW(game, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(entry));
    ShowWindow(entry, SW_SHOWNOACTIVATE);
    return entry;
}

} // namespace platform::sdl
