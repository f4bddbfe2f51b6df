#include "platform/sdl/sdl_error_box.h"

#include "platform/base/program_name.h"
#include "platform/sdl/window_system.h"

#include <cstdio>
#include <optional>

namespace platform::sdl {

bool ErrorBoxWindow::open(SDL_Window* parent, const std::string& caption, const std::string& text, int width,
                          int height, int scale)
{
    close();
    scale_ = std::max(1, scale);
    width *= scale_;
    height *= scale_;
    int parentLeft = 0;
    int parentTop = 0;
    int parentWidth = 0;
    int parentHeight = 0;
    SDL_GetWindowPosition(parent, &parentLeft, &parentTop);
    SDL_GetWindowSize(parent, &parentWidth, &parentHeight);
    window_ = SDL_CreateWindow(caption.c_str(), parentLeft + (parentWidth - width) / 2,
                               parentTop + (parentHeight - height) / 2, width, height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
    if (window_ == nullptr) {
        std::fprintf(stderr, "%s: cannot open the error box (%s): %s\n", platform::programName(), SDL_GetError(),
                     text.c_str());
        return false;
    }
    window_system::dressDialog(window_, caption);
    // Tied before it is shown where the system allows it, so that it is placed as a dialog of the
    // window from the start; else once it is shown.
    const bool tiedBeforeShown = window_system::tieDialog(window_, parent);
    SDL_ShowWindow(window_);
    if (!tiedBeforeShown && !window_system::tieDialog(window_, parent)) {
        std::fprintf(stderr, "%s: the error box stands apart from the window (%s)\n", platform::programName(),
                     SDL_GetError());
    }
    SDL_RaiseWindow(window_);
    return true;
}

void ErrorBoxWindow::present(const Framebuffer& frame, const std::vector<TRect>& areas)
{
    if (window_ == nullptr || areas.empty()) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) {
        presentFailure_.failed(SDL_GetError());
        return;
    }
    if (!SurfaceWriter::canWrite(*target->format)) {
        presentFailure_.failed(std::string("SDL gives it pixels of the format ") +
                               SDL_GetPixelFormatName(target->format->format) + ", which the game does not draw");
        return;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        presentFailure_.failed(SDL_GetError());
        return;
    }
    rects_.clear();
    for (const TRect& area : areas) {
        if (const std::optional<SDL_Rect> rect = writer_.write(frame, area, scale_, *target)) {
            rects_.push_back(*rect);
        }
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    if (!rects_.empty() && SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) {
        presentFailure_.failed(SDL_GetError());
        return;
    }
    presentFailure_.succeeded();
}

void ErrorBoxWindow::close()
{
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

} // namespace platform::sdl
