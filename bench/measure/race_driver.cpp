#include "race_driver.h"

#include "trace_format.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace measure {
namespace {

// The road in client pixels: seven lanes 32 pixels wide from x = 32; the green car's rows.
constexpr int kLaneWidth = 32;
constexpr int kFirstLaneLeft = 32;
constexpr int kLanes = 7;
constexpr int kLookTop = 120;   // cars below this row are close enough to matter
constexpr int kPlayerTop = 288; // the green car's rows
constexpr int kPlayerBottom = 320;
constexpr int kLookBottom = 329;                 // rows down to 328: a car whose top is still in the collision window
constexpr unsigned long kPlayerGreen = 0x008000; // the green car's body
constexpr int kCloseRow = 190;                   // a car reaching down to here is too close

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Cars are recognised by pure blue or pure red; the mask drops bits above the 24 colour bits,
// which may hold anything.
bool isCarPixel(unsigned long pixel)
{
    const unsigned long rgb = pixel & 0xFFFFFF;
    return rgb == 0x0000FF || rgb == 0xFF0000;
}

// Searches the window tree depth first and returns 0 when nothing matches. The title only has to
// end with `name`, so "Race" also finds "My Race", and the window must be viewable, which setting
// the input focus on it requires.
Window findNamed(Display* display, Window parent, const std::string& name)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
            const std::string text(title);
            XFree(title);
            if (text.size() >= name.size() && text.compare(text.size() - name.size(), name.size(), name) == 0 &&
                XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
                found = children[i];
            }
        }
        if (found == 0) {
            found = findNamed(display, children[i], name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// A window read while it changes (mapped, moved, going) may refuse the read: that look is
// skipped, and the driver looks again 15 ms later.
int skipFailedRead(Display* /*display*/, XErrorEvent* error)
{
    if (error->request_code == 73 /* X_GetImage */) {
        return 0;
    }
    // Other errors are printed and survived too; Xlib's default handler would end the program.
    std::fprintf(stderr, "brivona-measure: X error %d on request %d\n", error->error_code, error->request_code);
    return 0;
}

// libXext keeps one record, shared by the whole process, of the connections that use its
// extensions (XTest here) for the generic events, and frees it without a lock when the last of
// them closes: a connection opened on one thread while another thread closes the last one writes
// into that freed record (the road reader's connection opening as the floor window's watcher
// closed corrupted the heap). The drivers' connections open and close one at a time.
std::mutex& connectionLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

// Picture coordinates start at the first lane's left edge and at kLookTop: picture pixel (0, 0) is
// client pixel (32, 120). The image is owned here and replaced by each look.
struct RaceDriver::Road {
    Display* display = nullptr;
    Window window = 0;
    XImage* image = nullptr; // rows kLookTop .. kPlayerBottom of the lanes
};

RaceDriver::RaceDriver() : road_(std::make_unique<Road>())
{
    const std::lock_guard opening(connectionLock());
    XSetErrorHandler(skipFailedRead);
    road_->display = XOpenDisplay(nullptr);
    if (road_->display == nullptr) {
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(road_->display, &event, &error, &major, &minor) == 0) {
        XCloseDisplay(road_->display); // the destructor does not run for a constructor that throws
        throw std::runtime_error("the X server has no XTest extension");
    }
}

RaceDriver::~RaceDriver()
{
    if (road_->image != nullptr) {
        XDestroyImage(road_->image);
    }
    const std::lock_guard closing(connectionLock());
    XCloseDisplay(road_->display);
}

// Looks every 20 ms, so 100 ms allows five tries. Only the sleeps are counted, so the searches
// themselves add to the real wait.
bool RaceDriver::findWindow(const std::string& name, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        road_->window = findNamed(road_->display, DefaultRootWindow(road_->display), name);
        if (road_->window != 0) {
            // Fake keys go to whichever window has the focus. XSync waits until the server has
            // handled the change, before any key is sent.
            XSetInputFocus(road_->display, road_->window, RevertToPointerRoot, CurrentTime);
            XSync(road_->display, False);
            // The middle of the seven lanes, used until a picture shows the green car.
            lane_ = 4;
            return true;
        }
        sleepMs(20);
    }
    return false;
}

unsigned long RaceDriver::windowId() const
{
    return road_->window;
}

// Polls as findWindow does, but leaves the keyboard focus and lane_ alone.
bool RaceDriver::watchWindow(const std::string& name, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        road_->window = findNamed(road_->display, DefaultRootWindow(road_->display), name);
        if (road_->window != 0) {
            return true;
        }
        sleepMs(20);
    }
    return false;
}

// Suits digits and lower-case letters, whose keysym names are the characters themselves and which
// need no Shift.
void RaceDriver::type(char character)
{
    const KeySym symbol = XStringToKeysym(std::string(1, character).c_str());
    const KeyCode code = XKeysymToKeycode(road_->display, symbol);
    // The time is taken before the key is sent, so a delay measured from it includes the sending.
    sent_.push_back({character, monotonicNs()});
    XTestFakeKeyEvent(road_->display, code, True, CurrentTime);
    XTestFakeKeyEvent(road_->display, code, False, CurrentTime);
    // Xlib buffers requests; without the flush the key could wait there until a later call.
    XFlush(road_->display);
    // Keeps lane_ within 1 to 7: '4' in lane 1 and '6' in lane 7 change nothing.
    if (character == '4' && lane_ > 1) {
        --lane_;
    } else if (character == '6' && lane_ < kLanes) {
        ++lane_;
    }
}

void RaceDriver::typeAll(const std::string& characters, int gapMs)
{
    for (const char character : characters) {
        type(character);
        sleepMs(gapMs);
    }
}

// On failure the old picture is already gone and the image is null, so the methods that read
// pixels may be called only after a true result.
bool RaceDriver::look()
{
    if (road_->image != nullptr) {
        XDestroyImage(road_->image);
    }
    road_->image = XGetImage(road_->display, road_->window, kFirstLaneLeft, kLookTop, kLanes * kLaneWidth,
                             kLookBottom - kLookTop, AllPlanes, ZPixmap);
    return road_->image != nullptr;
}

// Returns the client row of the lowest car pixel found in the lane, so a larger number means a
// nearer car and 0 means a clear lane. It samples every second row from 328 up to 120 and every
// third column; lane 2 starts at picture column 34.
int RaceDriver::nearestCar(int lane) const
{
    const int left = (lane - 1) * kLaneWidth;
    for (int y = kLookBottom - kLookTop - 1; y >= 0; y -= 2) {
        for (int x = left + 2; x < left + kLaneWidth - 1; x += 3) {
            if (isCarPixel(XGetPixel(road_->image, x, y))) {
                return y + kLookTop;
            }
        }
    }
    return 0;
}

// Picks the lane with the most green pixels in the player's rows, so a car between two lanes
// belongs to the one holding more of it. With no green at all, lane_ is kept.
int RaceDriver::playerLane() const
{
    int best = lane_;
    int bestCount = 0;
    for (int lane = 1; lane <= kLanes; ++lane) {
        int count = 0;
        const int left = (lane - 1) * kLaneWidth;
        for (int y = kPlayerTop - kLookTop; y < kPlayerBottom - kLookTop; ++y) {
            for (int x = left + 2; x < left + kLaneWidth - 2; ++x) {
                count += (XGetPixel(road_->image, x, y) & 0xFFFFFF) == kPlayerGreen ? 1 : 0;
            }
        }
        if (count > bestCount) {
            best = lane;
            bestCount = count;
        }
    }
    return best;
}

// A crash is any car pixel in the player's rows of lane_, so lane_ must be brought up to date from
// the same picture first. Every pixel is tested, unlike the sampling in nearestCar.
bool RaceDriver::crashed() const
{
    const int left = (lane_ - 1) * kLaneWidth;
    for (int y = kPlayerTop - kLookTop; y < kPlayerBottom - kLookTop; ++y) {
        for (int x = left; x < left + kLaneWidth; ++x) {
            if (isCarPixel(XGetPixel(road_->image, x, y))) {
                return true;
            }
        }
    }
    return false;
}

int RaceDriver::drive(double seconds, const std::string& afterNewRace)
{
    int crashes = 0;
    const std::int64_t end = monotonicNs() + static_cast<std::int64_t>(seconds * 1e9);
    while (monotonicNs() < end) {
        sleepMs(15);
        if (!look()) {
            // A failed read costs one look, not the run.
            continue;
        }
        lane_ = playerLane();
        if (crashed()) {
            ++crashes;
            sleepMs(300); // let the crash be seen, as a player would
            typeAll("nx", 30);
            typeAll(afterNewRace, 30);
            // The picture is from before the new race, so no steering is decided from it.
            continue;
        }
        // Stay while the lane is clear enough; else one step towards the lane whose nearest car
        // is farthest up (the nearest such lane on a tie).
        if (nearestCar(lane_) < kCloseRow) {
            continue;
        }
        // Works outwards from the current lane, left before right, and only a strictly clearer
        // lane replaces the best. From lane 4 with its car at 200, lanes 3 and 5 at 150, lanes 2
        // and 6 at 180 and lane 1 empty, best becomes 3, then 1.
        int best = lane_;
        for (int distance = 1; distance < kLanes; ++distance) {
            for (const int lane : {lane_ - distance, lane_ + distance}) {
                if (lane >= 1 && lane <= kLanes && nearestCar(lane) < nearestCar(best)) {
                    best = lane;
                }
            }
        }
        if (best != lane_) {
            // Moves one lane only, even when the best is several away; the next look decides
            // afresh. When no lane is clearer, no key is sent.
            type(best < lane_ ? '4' : '6');
        }
    }
    return crashes;
}

} // namespace measure
