#pragma once
// The main window's objects, one row each, in the order TForm1 builds them: bottom first, which
// is also the paint order, with a panel's children right after the panel. TForm1 builds its
// objects from this table, and everything that lists them reads it from here: the race's scene,
// cars(), timers(), templates(), the replay dump's names and the tests' helpers.
//
// To add an object: add its name to `Object` and its row to `kObjects` at the same place, and a
// reference of its kind to TForm1. The checks at the end of this file fail the build when the
// enum and the table disagree.

#include "platform/paint/font.h"
#include "platform/base/geometry.h"
#include "platform/paint/palette.h"
#include "platform/paint/picture.h"
#include "race/race.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace window {

// clang-format off
enum class Object {
    Largada, Pista1, Piloto, Image9, Image10,
    Carro3, Carro1, Carro2, Carro5, Carro6, Carro7, Carro4,
    Label6, Gauge1, Trofel,
    GroupBox1, Label1, Label2, Label3, Label4, VoltasCompletas,
    CheckBox1,
    BomAzul, VermelhoBom, BomVerde, BatidoAzul, VermelhoBatido, BatidoVerde,
    Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8,
    None, // not an object: no parent, no picture to copy
};
// clang-format on

inline constexpr std::size_t kObjectCount = static_cast<std::size_t>(Object::None);

constexpr std::size_t indexOf(Object id)
{
    return static_cast<std::size_t>(id);
}

enum class Kind { Image, Label, Gauge, GroupBox, CheckBox, Timer };

// What the object is to the race.
enum class Role {
    Scenery,     // no part in the race
    LaneCar,     // the car of lane `index` (0 .. 6)
    LaneTimer,   // the timer of lane `index`
    CarTemplate, // the hidden template race::CarTemplate(`index`)
    Player,
    Stripe,
    StartLine,
    Trophy,
    TrackTimer,
    Score,      // its caption comes from the race
    Gear,       // likewise
    Laps,       // likewise
    NewRace,    // a click on it starts a new race
    Progress,   // the gauge of the track covered
    Difficulty, // the check box that shows every car
};

enum class TextFont { None, Classic, ClassicBold, Large };

// The window's three fonts, by TextFont (None has none).
struct FontRow {
    platform::FontFace face;
    int pixelHeight;
    platform::FontWeight weight;
};
inline constexpr std::array<FontRow, 3> kFonts{{
    {platform::FontFace::Classic, 12, platform::FontWeight::Plain},
    {platform::FontFace::Classic, 12, platform::FontWeight::Bold},
    {platform::FontFace::Scalable, 21, platform::FontWeight::Plain},
}};
constexpr const FontRow& fontRow(TextFont font)
{
    return kFonts[static_cast<std::size_t>(font) - 1];
}

struct ObjectRow {
    Object id = Object::None;
    std::string_view name = {}; // the game's own name
    Kind kind = Kind::Image;
    platform::TRect bounds = {}; // labels size themselves: only Left and Top count
    Object parent = Object::None;
    Role role = Role::Scenery;
    int index = 0; // the lane or template of the roles that have one

    // Pictures: one loaded from the embedded pictures, or a copy of another object's taken once
    // every object is built.
    platform::PictureKind pictureKind = platform::PictureKind::Empty;
    std::string_view asset = {};
    Object copiesPictureOf = Object::None;
    bool stretch = false;

    bool visible = true;
    bool canFocus = false; // the arrow keys visit it
    bool tabStop = false;  // Tab goes to it; the first has the focus from the start

    // Text: Windows-1252; the race's own labels take their start caption from the race.
    std::string_view caption = {};
    TextFont font = TextFont::None;
    std::uint32_t color = 0; // text, or the gauge's bar
    std::uint32_t background = 0;
    int maxValue = 0; // the gauge's

    // Timers.
    std::uint32_t interval = 0;
    bool enabled = false;
};

inline constexpr int kCarSize = 33;
inline constexpr std::uint32_t kFormColor = platform::colors::clGray;
inline constexpr std::uint32_t kLapGreen = 0x00FF40;
inline constexpr std::uint32_t kGaugeBar = 0x0000A0;
inline constexpr std::uint32_t kLaneTimerInterval = 100; // until the race draws the lanes' own
inline constexpr const char* kHelpLine = "   Utilize as teclas 4 e 6 para dirigir, 8 e 5 para acelerar/frear.  ";
inline constexpr const char* kContactLine = "brivona@example.com";

// The templates stand in the table in the order of race::CarTemplate.
constexpr Object templateObject(race::CarTemplate which)
{
    return static_cast<Object>(indexOf(Object::BomAzul) + static_cast<std::size_t>(which));
}

namespace rows {

using platform::PictureKind;
using platform::TRect;

constexpr ObjectRow picture(Object id, std::string_view name, TRect bounds, PictureKind kind, std::string_view asset,
                            bool stretch, Role role = Role::Scenery)
{
    return {.id = id,
            .name = name,
            .kind = Kind::Image,
            .bounds = bounds,
            .role = role,
            .pictureKind = kind,
            .asset = asset,
            .stretch = stretch};
}

constexpr ObjectRow copy(Object id, std::string_view name, TRect bounds, Object of, bool stretch,
                         Role role = Role::Scenery)
{
    return {.id = id,
            .name = name,
            .kind = Kind::Image,
            .bounds = bounds,
            .role = role,
            .copiesPictureOf = of,
            .stretch = stretch};
}

constexpr ObjectRow laneCar(Object id, std::string_view name, int lane)
{
    const race::Lane& row = race::kLanes[static_cast<std::size_t>(lane)];
    ObjectRow car =
        copy(id, name, {row.position, 0, kCarSize, kCarSize}, templateObject(row.intact), false, Role::LaneCar);
    car.index = lane;
    return car;
}

constexpr ObjectRow carTemplate(Object id, std::string_view name, std::string_view asset)
{
    ObjectRow icon = picture(id, name, {0, 0, kCarSize, kCarSize}, PictureKind::Icon, asset, false, Role::CarTemplate);
    icon.index = static_cast<int>(indexOf(id) - indexOf(Object::BomAzul));
    icon.visible = false;
    return icon;
}

constexpr ObjectRow label(Object id, std::string_view name, Object parent, int left, int top, std::string_view caption,
                          TextFont font, std::uint32_t color, Role role = Role::Scenery)
{
    return {.id = id,
            .name = name,
            .kind = Kind::Label,
            .bounds = {left, top, 0, 0},
            .parent = parent,
            .role = role,
            .caption = caption,
            .font = font,
            .color = color,
            .background = kFormColor};
}

constexpr ObjectRow laneTimer(Object id, std::string_view name, int lane)
{
    return {.id = id,
            .name = name,
            .kind = Kind::Timer,
            .role = Role::LaneTimer,
            .index = lane,
            .interval = kLaneTimerInterval};
}

} // namespace rows

using platform::PictureKind;
using platform::colors::clBlue;
using platform::colors::clRed;
using platform::colors::clWhite;
using platform::colors::clYellow;

// clang-format off
inline constexpr std::array<ObjectRow, kObjectCount> kObjects{{
    rows::picture(Object::Largada, "Largada", {32, race::kStartLineRestTop, 225, 25}, PictureKind::Bitmap,
                  "Largada.xpm", true, Role::StartLine),
    rows::picture(Object::Pista1, "Pista1", {136, 0, 9, 73}, PictureKind::Bitmap, "Stripe.xpm", true, Role::Stripe),
    rows::copy(Object::Piloto, "Piloto", {race::kLanes[3].position, 288, kCarSize, kCarSize},
               templateObject(race::CarTemplate::BomVerde), true, Role::Player),
    rows::picture(Object::Image9, "Image9", {0, 0, 33, 369}, PictureKind::Bitmap, "Verge.xpm", false),
    rows::copy(Object::Image10, "Image10", {256, -4, 33, 373}, Object::Image9, false),
    rows::laneCar(Object::Carro3, "Carro3", 2),
    rows::laneCar(Object::Carro1, "Carro1", 0),
    rows::laneCar(Object::Carro2, "Carro2", 1),
    rows::laneCar(Object::Carro5, "Carro5", 4),
    rows::laneCar(Object::Carro6, "Carro6", 5),
    rows::laneCar(Object::Carro7, "Carro7", 6),
    rows::laneCar(Object::Carro4, "Carro4", 3),
    rows::label(Object::Label6, "Label6", Object::None, -1, 362, kHelpLine, TextFont::Classic, clBlue),
    {.id = Object::Gauge1, .name = "Gauge1", .kind = Kind::Gauge, .bounds = {0, 433, 209, 16},
     .role = Role::Progress, .font = TextFont::Classic, .color = kGaugeBar, .background = clWhite,
     .maxValue = race::kRaceLength},
    {.id = Object::Trofel, .name = "Trofel", .kind = Kind::Image, .bounds = {80, 88, 113, 161}, .role = Role::Trophy,
     .pictureKind = PictureKind::Drawing, .asset = "Trofel.svg", .stretch = true, .visible = false},
    {.id = Object::GroupBox1, .name = "GroupBox1", .kind = Kind::GroupBox, .bounds = {0, 376, 289, 57},
     .canFocus = true, .background = kFormColor},
    rows::label(Object::Label1, "Label1", Object::GroupBox1, 8, 9, {}, TextFont::ClassicBold, clYellow, Role::Score),
    rows::label(Object::Label2, "Label2", Object::GroupBox1, 104, 9, {}, TextFont::ClassicBold, clYellow, Role::Gear),
    rows::label(Object::Label3, "Label3", Object::GroupBox1, 224, 9, "Novo (n)", TextFont::ClassicBold, clYellow,
                Role::NewRace),
    rows::label(Object::Label4, "Label4", Object::GroupBox1, 4, 33, kContactLine, TextFont::Classic, clRed),
    rows::label(Object::VoltasCompletas, "VoltasCompletas", Object::GroupBox1, 144, 32, {}, TextFont::Large,
                kLapGreen, Role::Laps),
    {.id = Object::CheckBox1, .name = "CheckBox1", .kind = Kind::CheckBox, .bounds = {213, 433, 76, 17},
     .role = Role::Difficulty, .canFocus = true, .tabStop = true, .caption = "Dificuldade", .font = TextFont::Classic, .color = clWhite,
     .background = kFormColor},
    rows::carTemplate(Object::BomAzul, "BomAzul", "BomAzul.xpm"),
    rows::carTemplate(Object::VermelhoBom, "VermelhoBom", "VermelhoBom.xpm"),
    rows::carTemplate(Object::BomVerde, "BomVerde", "BomVerde.xpm"),
    rows::carTemplate(Object::BatidoAzul, "BatidoAzul", "BatidoAzul.xpm"),
    rows::carTemplate(Object::VermelhoBatido, "VermelhoBatido", "VermelhoBatido.xpm"),
    rows::carTemplate(Object::BatidoVerde, "BatidoVerde", "BatidoVerde.xpm"),
    rows::laneTimer(Object::Timer1, "Timer1", 0),
    rows::laneTimer(Object::Timer2, "Timer2", 1),
    rows::laneTimer(Object::Timer3, "Timer3", 2),
    rows::laneTimer(Object::Timer4, "Timer4", 3),
    rows::laneTimer(Object::Timer5, "Timer5", 4),
    rows::laneTimer(Object::Timer6, "Timer6", 5),
    rows::laneTimer(Object::Timer7, "Timer7", 6),
    // The track timer is armed while the window is built: its first tick is the event loop's
    // first act.
    {.id = Object::Timer8, .name = "Timer8", .kind = Kind::Timer, .role = Role::TrackTimer,
     .interval = static_cast<std::uint32_t>(race::kGears[0].velocidade + race::kTrackPaceOffset), .enabled = true},
}};
// clang-format on

constexpr const ObjectRow& row(Object id)
{
    return kObjects[indexOf(id)];
}

constexpr std::string_view nameOf(Object id)
{
    return row(id).name;
}

// The objects of a role that has an index, by their index: a lane's car, a lane's timer, a template.
template <std::size_t Count>
constexpr std::array<Object, Count> byIndex(Role role)
{
    std::array<Object, Count> found{};
    found.fill(Object::None);
    for (const ObjectRow& object : kObjects) {
        if (object.role == role) {
            found[static_cast<std::size_t>(object.index)] = object.id;
        }
    }
    return found;
}

// The one object of a role that has no index.
constexpr Object withRole(Role role)
{
    for (const ObjectRow& object : kObjects) {
        if (object.role == role) {
            return object.id;
        }
    }
    return Object::None;
}

constexpr std::size_t countOf(Kind kind)
{
    std::size_t count = 0;
    for (const ObjectRow& object : kObjects) {
        count += object.kind == kind ? 1 : 0;
    }
    return count;
}

template <std::size_t Count>
constexpr std::array<Object, Count> allOf(Kind kind)
{
    std::array<Object, Count> found{};
    std::size_t next = 0;
    for (const ObjectRow& object : kObjects) {
        if (object.kind == kind) {
            found[next++] = object.id;
        }
    }
    return found;
}

inline constexpr std::size_t kTimerCount = countOf(Kind::Timer);
inline constexpr auto kLaneCars = byIndex<race::kLaneCount>(Role::LaneCar);
inline constexpr auto kLaneTimers = byIndex<race::kLaneCount>(Role::LaneTimer);
inline constexpr auto kTemplates = byIndex<race::kCarTemplateCount>(Role::CarTemplate);
inline constexpr auto kTimers = allOf<kTimerCount>(Kind::Timer); // creation order: Timer1 first

// The checks that keep the enum, the table and the race's tables in step.
namespace checks {

constexpr bool rowsFollowTheEnum()
{
    for (std::size_t i = 0; i < kObjectCount; ++i) {
        if (indexOf(kObjects[i].id) != i) {
            return false;
        }
    }
    return true;
}

constexpr bool namesAreUnique()
{
    for (std::size_t i = 0; i < kObjectCount; ++i) {
        for (std::size_t j = i + 1; j < kObjectCount; ++j) {
            if (kObjects[i].name == kObjects[j].name || kObjects[i].name.empty()) {
                return false;
            }
        }
    }
    return true;
}

// Parents and the pictures copied are built first; a timer has neither.
constexpr bool builtInOrder()
{
    for (const ObjectRow& object : kObjects) {
        const bool parentFirst = object.parent == Object::None || (indexOf(object.parent) < indexOf(object.id) &&
                                                                   row(object.parent).kind == Kind::GroupBox);
        const bool copiesAPicture = object.copiesPictureOf != Object::None;
        const bool copiesAnImage = !copiesAPicture || row(object.copiesPictureOf).kind == Kind::Image;
        if (!parentFirst || !copiesAnImage) {
            return false;
        }
    }
    return true;
}

template <std::size_t Count>
constexpr bool complete(const std::array<Object, Count>& objects)
{
    for (const Object object : objects) {
        if (object == Object::None) {
            return false;
        }
    }
    return true;
}

constexpr bool templatesMatchTheRace()
{
    for (std::size_t t = 0; t < race::kCarTemplateCount; ++t) {
        const ObjectRow& object = row(templateObject(static_cast<race::CarTemplate>(t)));
        if (object.role != Role::CarTemplate || object.index != static_cast<int>(t)) {
            return false;
        }
    }
    return true;
}

constexpr bool lanesMatchTheRace()
{
    for (std::size_t lane = 0; lane < race::kLaneCount; ++lane) {
        const ObjectRow& car = row(kLaneCars[lane]);
        if (car.kind != Kind::Image || car.bounds.Left != race::kLanes[lane].position ||
            row(kLaneTimers[lane]).kind != Kind::Timer) {
            return false;
        }
    }
    return true;
}

static_assert(rowsFollowTheEnum(), "kObjects must list the objects in the order of Object");
static_assert(namesAreUnique(), "every object needs a name of its own");
static_assert(builtInOrder(), "a parent panel, or a picture copied, must come before the objects that use it");
static_assert(complete(kLaneCars) && complete(kLaneTimers) && complete(kTemplates), "a lane or template has no object");
static_assert(templatesMatchTheRace(), "the templates must stand in the order of race::CarTemplate");
static_assert(lanesMatchTheRace(), "every lane needs its car at the lane's position and its timer");
static_assert(kTimerCount == race::kLaneCount + 1, "the lane timers and the track timer");

} // namespace checks

} // namespace window
