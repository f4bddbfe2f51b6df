#include "platform/sdl/x11/x11_shm_presenter.h"

#include "platform/sdl/surface_writer.h"
#include "platform/sdl/x11/x11_handles.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shmproto.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
// Xlibint.h defines min and max as macros.
#undef min
#undef max

#include <algorithm>
#include <string_view>

namespace platform::sdl {
namespace {

bool localDisplay(Display* display)
{
    // The segment is shared through the kernel: only a server on this machine can read it.
    const std::string_view name = DisplayString(display);
    return name.starts_with(':') || name.starts_with("unix:");
}

bool attachFailed = false;
int noteAttachError(Display* /*display*/, XErrorEvent* /*error*/)
{
    attachFailed = true;
    return 0;
}

class ShmPresenter;
ShmPresenter* active = nullptr; // the one window's presenter
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
WireToEvent earlierConverter = nullptr;

class ShmPresenter final : public window_system::DirectPresenter {
public:
    ShmPresenter(Display* display, ::Window window, const XWindowAttributes& attributes, Uint32 format)
        : display_(display), window_(window), visual_(attributes.visual), depth_(attributes.depth),
          width_(attributes.width), height_(attributes.height), format_(format)
    {
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        completionType_ = XShmGetEventBase(display_) + ShmCompletion;
        earlierConverter = XESetWireToEvent(display_, completionType_, &ShmPresenter::convert);
        active = this;
    }

    ~ShmPresenter() override
    {
        XESetWireToEvent(display_, completionType_, earlierConverter);
        active = nullptr;
        if (segment_.surface != nullptr) { // the server has the segment
            XShmDetach(display_, &segment_.info);
            XSync(display_, False); // the server lets go of the segment before it is gone
        }
        release(segment_);
        XFreeGC(display_, gc_);
    }

    ShmPresenter(const ShmPresenter&) = delete;
    ShmPresenter& operator=(const ShmPresenter&) = delete;

    // Makes the segment, which shows whether the server takes it at all.
    bool start() { return make(segment_); }

    bool present(const Framebuffer& frame, const std::vector<TRect>& areas) override
    {
        if (segment_.busy) {
            // Still out (a second present in one round of the loop, or a busy server): the server
            // has read it once it answers a round trip, which also reads the completion.
            XSync(display_, False);
            segment_.busy = false;
        }
        rects_.clear();
        writer_.writeAreas(frame, areas, SurfaceWriter::wholeScale(*segment_.surface, frame), *segment_.surface,
                           rects_);
        if (rects_.empty()) {
            return true;
        }
        // One completion for the present, asked for with its last put: the server has read the
        // segment for all of them once it sends it.
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            const SDL_Rect& r = rects_[i];
            XShmPutImage(display_, window_, gc_, segment_.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                         static_cast<unsigned>(r.h), i + 1 == rects_.size() ? True : False);
        }
        segment_.busy = true;
        XFlush(display_);
        return true;
    }

private:
    struct Segment {
        XShmSegmentInfo info{};
        XImage* image = nullptr;
        SDL_Surface* surface = nullptr;
        bool busy = false; // put, and its completion not seen yet
    };

    static Bool convert(Display* display, XEvent* event, xEvent* wire)
    {
        if (active != nullptr && display == active->display_) {
            active->completed(reinterpret_cast<const xShmCompletionEvent*>(wire)->shmseg);
            return False; // nothing for SDL's queue
        }
        return earlierConverter != nullptr ? earlierConverter(display, event, wire) : False;
    }

    void completed(ShmSeg id)
    {
        if (segment_.info.shmseg == id) {
            segment_.busy = false;
        }
    }

    bool make(Segment& segment)
    {
        segment.image = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                                        &segment.info, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        if (segment.image == nullptr) {
            return false;
        }
        const std::size_t bytes =
            static_cast<std::size_t>(segment.image->bytes_per_line) * static_cast<std::size_t>(height_);
        segment.info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment.info.shmid < 0) {
            release(segment);
            return false;
        }
        void* const mapped = shmat(segment.info.shmid, nullptr, 0);
        if (mapped == static_cast<void*>(MAP_FAILED)) { // shmat fails as mmap does, with (void*)-1
            shmctl(segment.info.shmid, IPC_RMID, nullptr);
            release(segment);
            return false;
        }
        segment.info.shmaddr = static_cast<char*>(mapped);
        segment.image->data = segment.info.shmaddr;
        segment.info.readOnly = True;
        // The server may refuse the segment (another user's server, a container's): it says so
        // with an error, which a round trip brings back now.
        attachFailed = false;
        XSync(display_, False);
        int (*const earlierHandler)(Display*, XErrorEvent*) = XSetErrorHandler(noteAttachError);
        const Bool sent = XShmAttach(display_, &segment.info);
        XSync(display_, False);
        XSetErrorHandler(earlierHandler);
        shmctl(segment.info.shmid, IPC_RMID, nullptr); // gone once both sides let go
        if (sent == False || attachFailed) {
            shmdt(segment.info.shmaddr);
            segment.info.shmaddr = nullptr;
            segment.image->data = nullptr;
            release(segment);
            return false;
        }
        segment.surface =
            SDL_CreateRGBSurfaceWithFormatFrom(segment.image->data, width_, height_, segment.image->bits_per_pixel,
                                               segment.image->bytes_per_line, format_);
        if (segment.surface == nullptr) {
            XShmDetach(display_, &segment.info);
            XSync(display_, False);
            shmdt(segment.info.shmaddr);
            segment.info.shmaddr = nullptr;
            segment.image->data = nullptr;
            release(segment);
            return false;
        }
        return true;
    }

    static void release(Segment& segment)
    {
        if (segment.surface != nullptr) {
            SDL_FreeSurface(segment.surface);
            segment.surface = nullptr;
        }
        if (segment.info.shmaddr != nullptr) {
            shmdt(segment.info.shmaddr);
            segment.info.shmaddr = nullptr;
        }
        if (segment.image != nullptr) {
            segment.image->data = nullptr;
            XDestroyImage(segment.image);
            segment.image = nullptr;
        }
        segment.busy = false;
    }

    Display* display_;
    ::Window window_;
    Visual* visual_;
    int depth_;
    int width_;
    int height_;
    Uint32 format_;
    GC gc_ = nullptr;
    int completionType_ = 0;
    Segment segment_;
    SurfaceWriter writer_;
    std::vector<SDL_Rect> rects_;
};

} // namespace

std::unique_ptr<window_system::DirectPresenter> makeShmPresenter(SDL_Window* window)
{
    const std::optional<X11Handles> handles = x11HandlesOf(window);
    if (!handles || !localDisplay(handles->display) || XShmQueryExtension(handles->display) == False) {
        return nullptr;
    }
    // The pixels as SDL's window surface has them, which the window's visual gave.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    XWindowAttributes attributes{};
    if (surface == nullptr || !SurfaceWriter::canWrite(*surface->format) ||
        XGetWindowAttributes(handles->display, handles->window, &attributes) == 0 || attributes.width != surface->w ||
        attributes.height != surface->h) {
        return nullptr;
    }
    auto presenter =
        std::make_unique<ShmPresenter>(handles->display, handles->window, attributes, surface->format->format);
    if (!presenter->start()) {
        return nullptr;
    }
    return presenter;
}

} // namespace platform::sdl
