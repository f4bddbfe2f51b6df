// What tests/windows/wine_test.sh asks Windows about the game's windows, from another process
// under the same Wine, as another program would. Window names are UTF-8 (of two windows of one
// name, the larger is meant); one answer line.
//
//   brivona-wine-probe enabled NAME   1 or 0: whether the window named NAME takes input
//   brivona-wine-probe manifest EXE   the DPI awareness the program's manifest declares, as
//                                     Windows reads it when the program starts ("none" without)
//   brivona-wine-probe size NAME      WIDTHxHEIGHT: its client area's size
//   brivona-wine-probe close NAME     posts it WM_CLOSE, as the taskbar's Close and taskkill do
//   brivona-wine-probe dpi NAME DPI   sends it WM_DPICHANGED, as Windows does when the window
//                                     moves to a monitor of DPI dots per inch
//   brivona-wine-probe activate NAME  brings it to the foreground, as its taskbar button does
//   brivona-wine-probe foreground     the name of the window in the foreground
//   brivona-wine-probe menu           "open" while a popup menu shows, "closed" otherwise
//   brivona-wine-probe taskbar        the names on the taskbar's buttons, one line each; where none
//                                     shows (no desktop shell), the windows Windows gives one

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring wide(const char* utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
    text.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return text;
}

std::string nameOf(HWND window)
{
    wchar_t text[256] = {};
    const int length = GetWindowTextW(window, text, 256);
    char bytes[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes, sizeof bytes - 1, nullptr, nullptr);
    return bytes;
}

// The window named `name`; of two so named (the error box and the taskbar's entry share the
// title), the one with the larger client area.
HWND named(const char* name)
{
    const std::wstring wanted = wide(name);
    HWND found = nullptr;
    long foundArea = -1;
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, wanted.c_str()); window != nullptr;
         window = FindWindowExW(nullptr, window, nullptr, wanted.c_str())) {
        RECT client{};
        GetClientRect(window, &client);
        if (client.right * client.bottom > foundArea) {
            found = window;
            foundArea = client.right * client.bottom;
        }
    }
    if (found == nullptr) {
        std::printf("no window named \"%s\"\n", name);
    }
    return found;
}

// Windows' rule for a taskbar button: visible, and owned by no window or marked as an application's.
bool hasButton(HWND window)
{
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return IsWindowVisible(window) != 0 && (extended & WS_EX_TOOLWINDOW) == 0 &&
           ((extended & WS_EX_APPWINDOW) != 0 || GetWindow(window, GW_OWNER) == nullptr);
}

BOOL CALLBACK printButton(HWND button, LPARAM /*unused*/)
{
    // Wine's taskbar: a button per window, whose id is the window's handle (0: the start button).
    const auto shown = reinterpret_cast<HWND>(GetWindowLongPtrW(button, GWLP_ID));
    if (shown != nullptr && IsWindowVisible(button) != 0) {
        std::printf("%s\n", nameOf(shown).c_str());
    }
    return TRUE;
}

BOOL CALLBACK printIfButton(HWND window, LPARAM /*unused*/)
{
    if (hasButton(window)) {
        std::printf("%s\n", nameOf(window).c_str());
    }
    return TRUE;
}

int sendDpiChange(HWND window, int dpi)
{
    // The suggested rectangle is read in the game's own memory: it is written there.
    RECT suggested{};
    GetWindowRect(window, &suggested);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE game = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    void* there =
        game != nullptr ? VirtualAllocEx(game, nullptr, sizeof suggested, MEM_COMMIT, PAGE_READWRITE) : nullptr;
    if (there == nullptr || WriteProcessMemory(game, there, &suggested, sizeof suggested, nullptr) == 0) {
        std::printf("cannot write into the game's memory (error %lu)\n", GetLastError());
        return 1;
    }
    SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there));
    std::printf("sent\n");
    return 0;
}

// The text of the <dpiAwareness> element of the program's manifest (its resource 1 of type 24).
std::string dpiAwarenessOf(const char* program)
{
    HMODULE module = LoadLibraryExW(wide(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC resource = module != nullptr ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    const std::string manifest = bytes != nullptr ? std::string(bytes, SizeofResource(module, resource)) : "";
    const std::size_t open = manifest.find("<dpiAwareness");
    const std::size_t start = open != std::string::npos ? manifest.find('>', open) : std::string::npos;
    const std::size_t end = start != std::string::npos ? manifest.find("</dpiAwareness>", start) : std::string::npos;
    return end != std::string::npos ? manifest.substr(start + 1, end - start - 1) : "none";
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "enabled" && argc == 3) {
        HWND window = named(argv[2]);
        if (window != nullptr) {
            std::printf("%d\n", IsWindowEnabled(window) != 0 ? 1 : 0);
        }
        return window != nullptr ? 0 : 1;
    }
    if (command == "manifest" && argc == 3) {
        std::printf("%s\n", dpiAwarenessOf(argv[2]).c_str());
        return 0;
    }
    if (command == "size" && argc == 3) {
        HWND window = named(argv[2]);
        RECT client{};
        if (window != nullptr && GetClientRect(window, &client) != 0) {
            std::printf("%ldx%ld\n", client.right, client.bottom);
            return 0;
        }
        return 1;
    }
    if (command == "close" && argc == 3) {
        HWND window = named(argv[2]);
        if (window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) != 0) {
            std::printf("posted\n");
            return 0;
        }
        return 1;
    }
    if (command == "dpi" && argc == 4) {
        HWND window = named(argv[2]);
        return window != nullptr ? sendDpiChange(window, std::atoi(argv[3])) : 1;
    }
    if (command == "activate" && argc == 3) {
        HWND window = named(argv[2]);
        if (window != nullptr && SetForegroundWindow(window) != 0) {
            std::printf("activated\n");
            return 0;
        }
        return 1;
    }
    if (command == "foreground" && argc == 2) {
        std::printf("%s\n", nameOf(GetForegroundWindow()).c_str());
        return 0;
    }
    if (command == "menu" && argc == 2) {
        HWND menu = FindWindowW(L"#32768", nullptr);
        std::printf("%s\n", menu != nullptr && IsWindowVisible(menu) != 0 ? "open" : "closed");
        return 0;
    }
    if (command == "taskbar" && argc == 2) {
        HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
        if (taskbar != nullptr && IsWindowVisible(taskbar) != 0) {
            EnumChildWindows(taskbar, &printButton, 0);
        } else {
            EnumWindows(&printIfButton, 0);
        }
        return 0;
    }
    std::fprintf(stderr, "usage: brivona-wine-probe enabled|size|close|activate NAME, manifest EXE, dpi NAME DPI, "
                         "foreground, menu or taskbar\n");
    return 2;
}
