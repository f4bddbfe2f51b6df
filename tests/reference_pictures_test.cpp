// Every control's look in every state the game shows it, and whole scenes, pixel for pixel against
// the reviewed pictures in tests/pictures/. The pictures come from the compositor the game paints
// with; a difference writes what is painted now beside the build's other output, as a PNG to look
// at and, when the change is wanted, to copy over the reference.

#include "platform/paint/rasterised.h"
#include "replay/png_shot.h"
#include "support/race_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Framebuffer;
using platform::InputEvent;
using platform::TRect;

const fs::path kReferences = BRIVONA_REFERENCE_PICTURES;
const fs::path kActual = BRIVONA_ACTUAL_PICTURES;

// The pixel at (Left, Top) becomes (0, 0) of the result. Nothing is clipped here, so the area must
// lie inside the frame.
Framebuffer cropped(const Framebuffer& frame, TRect area)
{
    Framebuffer out(area.Width, area.Height);
    for (int y = 0; y < area.Height; ++y) {
        for (int x = 0; x < area.Width; ++x) {
            out.at(x, y) = frame.at(area.Left + x, area.Top + y);
        }
    }
    return out;
}

// The painters below build their game as a local or temporary object; the copy is what outlives
// it.
Framebuffer copied(const Framebuffer& frame)
{
    return cropped(frame, frame.rect());
}

// The reference as 0xFFRRGGBB pixels, or nothing when there is none.
std::optional<Framebuffer> readPng(const fs::path& file)
{
    // A file that is missing and one that cannot be decoded both end as nothing; the test adds
    // IMG_GetError() to its message to tell them apart.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), &SDL_FreeSurface);
    if (!loaded) {
        return std::nullopt;
    }
    // A PNG may load as palette or 24-bit pixels. After the conversion each pixel is one 32-bit
    // value with alpha in the top byte, which the loop below can copy as it is.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    if (!argb) {
        return std::nullopt;
    }
    Framebuffer out(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch counts bytes and may be larger than four times the width, so the row is found
        // with a byte pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            out.at(x, y) = row[x];
        }
    }
    return out;
}

// The font tables the pictures were drawn with, as one number: another FreeType or SDL_ttf
// rasterises other glyphs, and every picture shows text.
std::uint64_t fontTablesFingerprint()
{
    // This is 64-bit FNV-1a, which depends on order: mixing a field earlier, later or not at all
    // gives another number, and then font_tables.txt no longer matches and the pictures are
    // skipped.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::int64_t value) {
        // Each value goes in as eight bytes, lowest first, whatever its type or the machine's byte
        // order: 300 gives 0x2C, 0x01 and six zeros.
        for (int byte = 0; byte < 8; ++byte) {
            hash = (hash ^ static_cast<std::uint8_t>(value >> (8 * byte))) * 1099511628211ull;
        }
    };
    for (const platform::rasterised::Font& font : platform::rasterised::fonts()) {
        mix(static_cast<int>(font.face));
        mix(font.pixelHeight);
        mix(static_cast<int>(font.weight));
        mix(font.lineHeight);
        for (const platform::rasterised::Glyph& glyph : font.glyphs) {
            for (const std::int64_t value :
                 {std::int64_t{glyph.provided}, std::int64_t{glyph.advance}, std::int64_t{glyph.left},
                  std::int64_t{glyph.right}, std::int64_t{glyph.width}, std::int64_t{glyph.height},
                  std::int64_t{glyph.origin}}) {
                mix(value);
            }
            // A glyph without coverage adds no pixels, but its measures above are still part of
            // the number.
            const int size = glyph.coverage == nullptr ? 0 : glyph.width * glyph.height;
            for (int i = 0; i < size; ++i) {
                mix(glyph.coverage[i]);
            }
        }
        for (const platform::rasterised::Kerning& pair : font.kerning) {
            mix(pair.pair);
            mix(pair.first);
            mix(pair.second);
        }
        for (const std::uint16_t pair : font.unshaped) {
            mix(pair);
        }
    }
    return hash;
}

// Lower case, without a prefix or leading zeros (255 gives ff). The result is compared as text
// with font_tables.txt, so the recorded number must be in this form.
std::string hex(std::uint64_t value)
{
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

std::string colour(std::uint32_t rgb)
{
    std::ostringstream out;
    // The width applies only to the next value written, so it is set after the '#'. It pads short
    // values: 0xFF becomes #0000FF.
    out << '#' << std::hex << std::uppercase << std::setw(6) << std::setfill('0') << rgb;
    return out.str();
}

// --- What each picture shows -------------------------------------------------------------------

Framebuffer control(const window::HeadlessGame& game, const platform::TControl& control)
{
    return cropped(game.frame(), control.shownRect());
}

// The check box as the player finds it: focused from the start, its mark shown while the window
// is active. It is shown in the opposite state first, so that a look kept from that state shows.
Framebuffer checkBox(bool checked, bool windowActive)
{
    window::HeadlessGame game;
    const auto show = [&game](bool checkedNow, bool activeNow) {
        game.form.CheckBox1.SetChecked(checkedNow);
        game.input(InputEvent::of(activeNow ? InputEvent::Kind::Activated : InputEvent::Kind::Deactivated));
    };
    // The mark and the activity change one at a time. For a checked box in an active window the
    // steps are unchecked and inactive, checked and inactive, checked and active.
    show(!checked, !windowActive);
    show(checked, !windowActive);
    show(checked, windowActive);
    return control(game, game.form.CheckBox1);
}

// The focus mark waits for the window's first activation.
Framebuffer checkBoxBeforeTheFirstActivation()
{
    // The game is put together by hand, each part from those above it, because no Activated event
    // may reach the window before the frame is taken.
    platform::VirtualClock clock;
    platform::TimerService timers{clock};
    platform::RandomService random{clock};
    window::TForm1 form{timers, random};
    platform::HeadlessBackend backend;
    platform::Application application{window::kApplicationTitle, form, timers, backend};
    application.repaint();
    return cropped(application.frame(), form.CheckBox1.shownRect());
}

// The gauge at `percent`, shown at another share first.
Framebuffer gauge(int percent)
{
    window::HeadlessGame game;
    const int length = window::row(window::Object::Gauge1).maxValue;
    // The other share is never the wanted one: 0 starts from 50, 33 from 83, 50 from 0 and 100
    // from 50. The multiplication comes first because percent / 100 in integers would be 0 for all
    // shares below 100.
    game.form.Gauge1.SetProgress(length * ((percent + 50) % 100) / 100);
    // Without this repaint the first share would be overwritten before it was ever painted.
    game.application.repaint();
    game.form.Gauge1.SetProgress(length * percent / 100);
    game.application.repaint();
    return control(game, game.form.Gauge1);
}

// Shows a control as it looks in a game that has had no input from the test.
Framebuffer startObject(window::Object id)
{
    window::HeadlessGame game;
    return control(game, game.form.control(id));
}

// The error box a refused timer raises in a race, after `events` for the box.
Framebuffer errorBox(const std::vector<InputEvent>& events, bool onOk)
{
    window::HeadlessGame game;
    game.type('x');
    game.wait(200);
    // The refusal lasts for one key press only, so the race is already running when its timer
    // request fails.
    game.timers.setRefusesNewTimers(true);
    game.type('8');
    game.timers.setRefusesNewTimers(false);
    const platform::ErrorBox* box = game.application.errorBox();
    if (box == nullptr) {
        // ASSERT macros need a function that returns void, so the failure is recorded here and a
        // one-pixel frame lets the caller go on to its comparison.
        ADD_FAILURE() << "no error box came up";
        return Framebuffer(1, 1);
    }
    const TRect ok = box->okButtonRect();
    // The event is taken by value so that the centre of the OK button can be filled in. The table
    // therefore gives mouse events at 0, 0 and does not depend on the box's layout.
    for (InputEvent event : events) {
        if (onOk) {
            event.x = ok.Left + ok.Width / 2;
            event.y = ok.Top + ok.Height / 2;
        }
        game.input(event.forErrorBox());
    }
    // Read after the events, so they must leave the box open: the table presses a key or button
    // and never releases it.
    return copied(*game.application.errorBoxFrame());
}

// A race with scripted lanes: cars at several heights, the player moved and shifted up.
Framebuffer racing()
{
    racetest::RaceGame race;
    // Lane 4, where the player starts, has interval 0, so its car stays at the top. The others
    // tick at different intervals and end at different heights.
    race.startRace({20, 30, 45, 0, 60, 25, 35});
    race.shiftUpTo(15);
    race.steerTo(racetest::kLanePosition[4]);
    // The virtual clock makes this wait exact. Another length moves the cars and calls for a new
    // reference picture.
    race.game.wait(830);
    return copied(race.game.frame());
}

// The player hit by the car of its lane: both crashed pictures, the race stopped.
Framebuffer crashed()
{
    racetest::RaceGame race;
    // Only car 4 moves, so the other lanes look the same whenever the hit comes.
    race.startRace({0, 0, 0, 40, 0, 0, 0});
    race.game.wait(300);
    race.hitPlayer();
    // The hit changes pictures and positions; the repaint makes sure the copied frame shows them.
    race.game.application.repaint();
    return copied(race.game.frame());
}

// The whole track played: the trophy over the road, the gauge full.
Framebuffer finished()
{
    racetest::RaceGame race;
    race.startRace(racetest::kStillLanes);
    race.playTrackToItsEnd();
    race.game.application.repaint();
    return copied(race.game.frame());
}

// The name serves as test name and file name, so it must be unique and hold only letters, digits
// and underscores. paint is a function so that a game is built only when its test runs.
struct Picture {
    const char* name;
    std::function<Framebuffer()> paint;
    const char* reference = nullptr; // tests/pictures/REFERENCE.png; NAME.png when none is named
};

using K = InputEvent::Kind;
using window::Object;

// A row needs its reference PNG, or its test fails and writes the painted picture. The box before
// the first activation names another row's reference, which demands that both look exactly alike.
const Picture kPictures[] = {
    {"check_box_unchecked_focused", [] { return checkBox(false, true); }},
    {"check_box_checked_focused", [] { return checkBox(true, true); }},
    {"check_box_unchecked", [] { return checkBox(false, false); }},
    {"check_box_checked", [] { return checkBox(true, false); }},
    {"check_box_before_the_first_activation", checkBoxBeforeTheFirstActivation, "check_box_unchecked"},
    {"gauge_empty", [] { return gauge(0); }},
    {"gauge_one_third", [] { return gauge(33); }},
    {"gauge_half", [] { return gauge(50); }},
    {"gauge_full", [] { return gauge(100); }},
    {"group_box", [] { return startObject(Object::GroupBox1); }},
    {"label_help_line", [] { return startObject(Object::Label6); }},
    {"label_score_bold", [] { return startObject(Object::Label1); }},
    {"label_gear_bold", [] { return startObject(Object::Label2); }},
    {"label_new_race_bold", [] { return startObject(Object::Label3); }},
    {"label_contact", [] { return startObject(Object::Label4); }},
    {"label_laps_large", [] { return startObject(Object::VoltasCompletas); }},
    {"error_box", [] { return errorBox({}, false); }},
    {"error_box_focused", [] { return errorBox({InputEvent::of(K::Activated)}, false); }},
    {"error_box_pressed_by_space_focused",
     [] {
         // Activation comes first, so this picture shows focus and the pressed button together;
         // the mouse row below has no activation.
         return errorBox({InputEvent::of(K::Activated), InputEvent::of(K::SpaceDown)}, false);
     }},
    {"error_box_pressed_by_mouse", [] { return errorBox({InputEvent::mouse(K::MouseDown, 0, 0)}, true); }},
    {"scene_start", [] { return copied(window::HeadlessGame().frame()); }},
    {"scene_racing", racing},
    {"scene_crashed", crashed},
    {"scene_finished", finished},
};

class ReferencePicture : public testing::TestWithParam<Picture> {};

// The font check comes before any painting, then an old result is removed, and only then are the
// pictures compared. The differences are collected as text, and an empty text means the picture
// matches.
TEST_P(ReferencePicture, IsPaintedPixelForPixel)
{
    const Picture& picture = GetParam();
    const fs::path reference =
        kReferences / (std::string(picture.reference != nullptr ? picture.reference : picture.name) + ".png");
    // Named after the picture and not its reference, so two rows with one reference do not
    // overwrite each other's result.
    const fs::path actual = kActual / (std::string(picture.name) + ".actual.png");
    const std::string made = hex(fontTablesFingerprint());
    std::string recorded;
    // If the file is missing, recorded stays empty and differs from the computed number, so the
    // picture is skipped, not failed.
    std::ifstream(kReferences / "font_tables.txt") >> recorded;
    if (made != recorded) {
        GTEST_SKIP() << "the pictures were drawn with the font tables " << recorded
                     << " (tests/pictures/font_tables.txt); this build rasterised " << made
                     << " with another FreeType or SDL_ttf: they are compared where they were made";
    }

    const Framebuffer painted = picture.paint();
    // Removing a file that does not exist is no error. After a match, no picture from an earlier
    // failing run is left to mislead.
    fs::remove(actual);
    const std::optional<Framebuffer> expected = readPng(reference);
    std::ostringstream difference;
    // Existence and size are settled first, because the pixel loop uses the same coordinates in
    // both frames.
    if (!expected) {
        difference << "no reference picture " << reference << " (" << IMG_GetError() << ")";
    } else if (expected->width() != painted.width() || expected->height() != painted.height()) {
        difference << "painted " << painted.width() << " x " << painted.height() << ", the reference is "
                   << expected->width() << " x " << expected->height();
    } else {
        int differing = 0;
        TRect box{};
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                if (painted.rgbAt(x, y) == expected->rgbAt(x, y)) {
                    continue;
                }
                // The first difference in reading order is reported with both colours. It also
                // starts the box, which would otherwise begin as a zero rectangle at (0, 0).
                if (differing == 0) {
                    difference << "first at (" << x << ", " << y << "): painted " << colour(painted.rgbAt(x, y))
                               << ", the reference " << colour(expected->rgbAt(x, y));
                    box = {x, y, 1, 1};
                }
                // Grows the box around all differing pixels: (10, 5) and (12, 9) give 3 x 5 at
                // (10, 5).
                box = box.united({x, y, 1, 1});
                ++differing;
            }
        }
        if (differing > 0) {
            difference << "; " << differing << " pixels differ, within " << box.Width << " x " << box.Height << " at ("
                       << box.Left << ", " << box.Top << ")";
        }
    }
    if (!difference.str().empty()) {
        fs::create_directories(kActual);
        // An empty result means the PNG was written; otherwise it holds the reason, which goes
        // into the message in place of the path.
        const std::string written = replay::writePng(painted, actual.string());
        ADD_FAILURE() << picture.name << ": " << difference.str()
                      << "\nwhat is painted now: " << (written.empty() ? actual.string() : "not written: " + written)
                      << "\nlook at it; if the change is meant, copy it over " << reference;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReferencePicture, testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
