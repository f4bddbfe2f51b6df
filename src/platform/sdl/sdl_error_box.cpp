/*
 * Opens the error box over its parent and keeps the caller's pointer to it in step with its life.
 * The constructor writes that pointer and the destructor clears it, so the event loop can tell the
 * box's events from the main window's. The window stays hidden until it is dressed and, where
 * possible, tied to the parent.
 */
#include "platform/sdl/sdl_error_box.h"

#include "platform/base/program_name.h"
#include "platform/sdl/window_system.h"

#include <algorithm>
#include <cstdio>

namespace platform::sdl {

std::unique_ptr<ErrorBoxWindow> ErrorBoxWindow::open(SDL_Window* parent, const std::string& caption,
                                                     const std::string& text, int width, int height, int scale,
                                                     ErrorBoxWindow*& registration)
{
    scale = std::max(1, scale);
    width *= scale;
    height *= scale;
    int parentLeft = 0;
    int parentTop = 0;
    int parentWidth = 0;
    int parentHeight = 0;
    SDL_GetWindowPosition(parent, &parentLeft, &parentTop);
    SDL_GetWindowSize(parent, &parentWidth, &parentHeight);
    // Centred with the scaled size: a box 300 wide at scale 2 takes 600, so over a parent at 100
    // that is 1280 wide it starts at 100 + (1280 - 600) / 2 = 440.
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), parentLeft + (parentWidth - width) / 2,
                                          parentTop + (parentHeight - height) / 2, width, height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
    if (window == nullptr) {
        std::fprintf(stderr, "%s: cannot open the error box (%s): %s\n", platform::programName(), SDL_GetError(),
                     text.c_str());
        return nullptr;
    }
    std::unique_ptr<ErrorBoxWindow> box(new ErrorBoxWindow(window, scale, registration));
    window_system::dressDialog(window, caption);
    // Tied before it is shown where the system allows it, so that it is placed as a dialog of the
    // window from the start; else once it is shown.
    const bool tiedBeforeShown = window_system::tieDialog(window, parent);
    SDL_ShowWindow(window);
    if (!tiedBeforeShown && !window_system::tieDialog(window, parent)) {
        std::fprintf(stderr, "%s: the error box stands apart from the window (%s)\n", platform::programName(),
                     SDL_GetError());
    }
    SDL_RaiseWindow(window);
    return box;
}

ErrorBoxWindow::ErrorBoxWindow(SDL_Window* window, int scale, ErrorBoxWindow*& registration)
    : window_(window), scale_(scale), registration_(registration)
{
    registration_ = this;
}

void ErrorBoxWindow::followScale()
{
    // No value means no new factor, and the old one stays.
    if (const std::optional<int> scale = window_system::newScale(window_)) {
        scale_ = *scale;
    }
}

ErrorBoxWindow::~ErrorBoxWindow()
{
    // The pointer goes first, so that nobody finds a box half closed; the tie is undone while the
    // window still exists.
    registration_ = nullptr;
    window_system::untieDialog(window_);
    SDL_DestroyWindow(window_);
}

} // namespace platform::sdl
