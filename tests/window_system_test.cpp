// The choices made before the window opens: which SDL driver, which software path, how many
// device pixels per pixel of the scene; and how failures in play are told.

#include "platform/base/program_name.h"
#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/x11/x11_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

using platform::sdl::chooseVideoDriver;
using platform::sdl::desktopScale;
using platform::sdl::fittingScale;
using platform::sdl::framebufferAccelerationFor;
using platform::sdl::PlayFailure;
using platform::sdl::xftDpiFromResources;

// A non-empty SDL_VIDEODRIVER is taken as it stands, even when it names x11 with no DISPLAY set.
// Otherwise a non-empty DISPLAY gives x11, then a non-empty WAYLAND_DISPLAY gives wayland, and x11
// is the fallback when neither is there. An empty variable counts as unset, which is why the rows
// try both null and "".
TEST(WindowSystem, X11WheneverThereIsAnXDisplayWaylandWhenOnlyItIsThere)
{
    const struct {
        const char* sdlVideoDriver;
        const char* display;
        const char* waylandDisplay;
        const char* expected;
    } cases[] = {
        {nullptr, ":0", nullptr, "x11"},
        {nullptr, ":0", "wayland-0", "x11"}, // Xwayland
        {nullptr, nullptr, "wayland-0", "wayland"},
        {nullptr, "", "wayland-0", "wayland"},
        {nullptr, nullptr, nullptr, "x11"}, // which then says that there is no display
        {nullptr, nullptr, "", "x11"},
        {"wayland", ":0", nullptr, "wayland"},
        {"x11", nullptr, "wayland-0", "x11"},
        {"", nullptr, "wayland-0", "wayland"},
        {"kmsdrm", ":0", "wayland-0", "kmsdrm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseVideoDriver(c.sdlVideoDriver, c.display, c.waylandDisplay), c.expected)
            << "SDL_VIDEODRIVER=" << (c.sdlVideoDriver ? c.sdlVideoDriver : "(unset)")
            << " DISPLAY=" << (c.display ? c.display : "(unset)")
            << " WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "(unset)");
    }
}

// In a comma-separated list the first name decides: "wayland,x11" gives "1" as wayland alone does,
// and "x11,wayland" gives "0" as x11 does.
TEST(WindowSystem, EachDriverGetsTheSoftwarePathThatGivesItASurface)
{
    const struct {
        const char* driver;
        const char* expected; // null: SDL's own choice
    } cases[] = {
        // Windows: GDI's bitmaps, not Direct3D, which take the surface's pixels as they are.
        {"x11", "0"},        {"wayland", "1"},   {"wayland,x11", "1"}, {"x11,wayland", "0"},
        {"kmsdrm", nullptr}, {"dummy", nullptr}, {"windows", "0"},
    };
    for (const auto& c : cases) {
        const char* got = framebufferAccelerationFor(c.driver);
        // Both sides become std::string so that the text is compared and not the pointers; null is
        // swapped for a marker first, because a std::string must not be built from a null pointer.
        EXPECT_EQ(got ? std::string(got) : "(SDL's choice)", c.expected ? std::string(c.expected) : "(SDL's choice)")
            << c.driver;
    }
}

// Without a usable GDK_SCALE the factor is the DPI over 96, rounded down and held between 1 and
// 16: 191.9 / 96 is just under 2 and gives 1, 288 gives 3, 72 is raised to 1 and 1e9 is cut to 16.
// A positive whole GDK_SCALE wins over the DPI, even downwards ("1" with 192 gives 1), and has the
// same upper limit (99 gives 16). Zero, negative or unreadable text, "2 " with its trailing space
// included, falls back to the DPI.
TEST(WindowSystem, TheScaleIsTheWholeFactorBelowTheDesktopsOwn)
{
    const struct {
        const char* gdkScale;
        std::optional<double> xftDpi;
        int expected;
    } cases[] = {
        {nullptr, std::nullopt, 1}, {nullptr, 96.0, 1},  {nullptr, 120.0, 1}, {nullptr, 191.9, 1}, {nullptr, 192.0, 2},
        {nullptr, 250.0, 2},        {nullptr, 288.0, 3}, {nullptr, 72.0, 1},  {nullptr, 0.0, 1},   {nullptr, -96.0, 1},
        {"2", std::nullopt, 2},     {"2", 96.0, 2},      {"1", 192.0, 1},     {"3", 192.0, 3},     {"0", 192.0, 2},
        {"-2", 192.0, 2},           {"1.5", 96.0, 1},    {"two", 192.0, 2},   {"", 192.0, 2},      {"2 ", 96.0, 1},
        {"99", 96.0, 16},           {nullptr, 1e9, 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desktopScale(c.gdkScale, c.xftDpi), c.expected)
            << "GDK_SCALE=" << (c.gdkScale ? c.gdkScale : "(unset)")
            << " Xft.dpi=" << (c.xftDpi ? std::to_string(*c.xftDpi) : "(none)");
    }
}

// The scene is 290 x 449, so scale 2 needs 580 x 898 and scale 3 needs 870 x 1347. The wanted
// scale comes down until both sides fit: 3 on 1920 x 1080 becomes 2, and a screen 579 wide, one
// pixel short, drops 2 to 1. Scale 1 is the floor, kept even on 200 x 200 where it does not fit.
TEST(WindowSystem, AScaledWindowStillFitsTheScreen)
{
    const struct {
        int wanted;
        int screenWidth;
        int screenHeight;
        int expected;
    } cases[] = {
        {2, 1920, 1080, 2}, {3, 1920, 1080, 2}, {2, 1024, 768, 1}, {1, 200, 200, 1},
        {4, 3840, 2160, 4}, {2, 580, 898, 2},   {2, 579, 898, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fittingScale(c.wanted, 290, 449, c.screenWidth, c.screenHeight), c.expected)
            << c.wanted << " on " << c.screenWidth << "x" << c.screenHeight;
    }
}

// The width of 1280 leaves ample room for 580 plus any of these frames, so the height alone
// decides. With a frame 64 high, scale 2 needs 898 + 64 = 962: an area of 962 takes it and 961
// does not.
TEST(WindowSystem, TheFrameCountsWhenTheScaleIsChosen)
{
    const struct {
        int areaHeight;
        platform::sdl::FrameSize frame;
        int expected;
    } cases[] = {
        {1024, {16, 64}, 2},                   // 1280 x 1024: 898 + 64 fits, once moved up
        {994, {16, 64}, 2},                    // the same less a panel of 30
        {961, {16, 64}, 1},                    // one short
        {962, {16, 64}, 2},  {898, {0, 0}, 2}, // no window manager, no frame
        {898, {2, 24}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fittingScale(2, 290, 449, 1280, c.areaHeight, c.frame), c.expected)
            << "area height " << c.areaHeight << ", frame " << c.frame.width << " x " << c.frame.height;
    }
}

// The corner moves back by what hangs over the right or bottom edge, and is then held at the
// area's own left and top, which therefore win when the window is too large. For example, 174 +
// 924 = 1098 is 74 past 1024, so y becomes 100; across, 580 + 582 = 1162 is 138 past 1024, so x
// becomes 442. With a height of 1100, y would come to -76 and is held at 0.
TEST(WindowSystem, TheFramedWindowIsMovedOntoTheWorkArea)
{
    using platform::sdl::Corner;
    using platform::sdl::windowCorner;
    const struct {
        Corner wanted;
        int outerWidth;
        int outerHeight;
        platform::sdl::ScreenArea area;
        Corner expected;
    } cases[] = {
        {{290, 87}, 292, 476, {0, 0, 1280, 1024}, {290, 87}},      // 100 %: where asked
        {{580, 174}, 582, 924, {0, 0, 1280, 1024}, {580, 100}},    // 200 %: up by what hangs over
        {{580, 174}, 582, 924, {0, 30, 1280, 994}, {580, 100}},    // a panel above
        {{580, 174}, 582, 924, {0, 0, 1280, 994}, {580, 70}},      // a panel below
        {{580, 174}, 582, 924, {0, 0, 1024, 1024}, {442, 100}},    // and left
        {{580, 174}, 582, 1100, {0, 0, 1280, 1024}, {580, 0}},     // too tall: the title bar stays on
        {{-50, -20}, 292, 476, {100, 40, 1180, 984}, {100, 40}},   // never above or left of it
        {{2200, 87}, 292, 476, {1280, 0, 1920, 1080}, {2200, 87}}, // a second screen's area
    };
    for (const auto& c : cases) {
        const Corner got = windowCorner(c.wanted, c.outerWidth, c.outerHeight, c.area);
        EXPECT_EQ(got.x, c.expected.x) << c.wanted.x << "," << c.wanted.y << " in " << c.area.width << "x"
                                       << c.area.height;
        EXPECT_EQ(got.y, c.expected.y) << c.wanted.x << "," << c.wanted.y << " in " << c.area.width << "x"
                                       << c.area.height;
    }
}

// A missing entry, a value that is not a number and a null database all give nullopt, so a caller
// can tell "no DPI" from a number. The wildcard entry "*dpi" also counts, and the last line needs
// no newline.
TEST(WindowSystem, XftDpiIsReadFromTheResourceDatabase)
{
    const struct {
        const char* resources;
        std::optional<double> expected;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192.0},
        {"Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n", 144.0},
        {"Xft.dpi: 96", 96.0},
        {"*dpi: 120\n", 120.0},
        {"Xft.antialias: 1\n", std::nullopt},
        {"Xft.dpi: big\n", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xftDpiFromResources(c.resources), c.expected) << (c.resources ? c.resources : "(no resources)");
    }
}

// xrdb writes what differs between screens to each screen's SCREEN_RESOURCES: there it wins.
TEST(WindowSystem, TheScreenADisplayNameNames)
{
    // The screen is the number after a dot that follows the last colon. Dots in the host name do
    // not count, so "host.dom:4" is screen 0, and the colons of an IPv6 address are passed over,
    // so "::1:0.1" is screen 1. A missing, unreadable or oversized number gives 0.
    const struct {
        const char* display;
        int screen;
    } cases[] = {
        {":0", 0},         {":7.1", 1},         {":1043.12", 12},   {"host:3.2", 2}, {"::1:0.1", 1},
        {"[::1]:5.3", 3},  {"node::0.2", 2},    {":0.", 0},         {":0.x", 0},     {"", 0},
        {"host.dom:4", 0}, {"host.dom:4.1", 1}, {":1.99999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::sdl::x11ScreenOfDisplayName(c.display), c.screen) << c.display;
    }
}

// The display's value is used only where the screen's resources hold no DPI of their own, whether
// they are empty or just list other entries.
TEST(WindowSystem, XftDpiOfTheScreenWinsOverTheDisplays)
{
    const struct {
        const char* resources;
        const char* screen;
        std::optional<double> expected;
    } cases[] = {
        {"Xft.dpi: 96\n", "Xft.dpi: 192\n", 192.0},
        {"Xft.dpi: 96\n", "Xcursor.size: 24\n", 96.0},
        {nullptr, "Xft.dpi: 144\n", 144.0},
        {"Xft.dpi: 120\n", "", 120.0},
        {nullptr, "Xft.antialias: 1\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xftDpiFromResources(c.resources, c.screen), c.expected)
            << (c.resources ? c.resources : "(none)") << " and " << c.screen;
    }
}

// The rewind is needed both to start from the first byte and because a C stream that was just
// written must be repositioned before it is read.
std::string readAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    // The character stays an int until it has been compared with EOF; as a char, a 0xFF byte could
    // be mistaken for the end.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

// The first failure is told and silences the following ones, even one with another reason, until
// succeeded() is called. A repeated success writes nothing, and an empty reason gets a text of its
// own.
TEST(WindowSystem, AFailureInPlayIsToldOnceUntilTheCallWorksAgain)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    PlayFailure failure("cannot show the frame", out);
    failure.failed("Window surface is invalid");
    failure.failed("Window surface is invalid");
    failure.failed("another reason");
    failure.succeeded();
    failure.succeeded();
    failure.failed("");
    const std::string program = platform::programName(); // the name every line starts with
    // The whole file is compared, so this also proves that the silenced failures and the successes
    // wrote nothing.
    EXPECT_EQ(readAll(out), program + ": cannot show the frame: Window surface is invalid\n" + program +
                                ": cannot show the frame: SDL gave no reason\n");
    std::fclose(out);
}

} // namespace
