/*
 * Builds the main form from the rows of kObjects and ties its controls and timers to the race. A
 * first pass over the table creates the objects, the race is then given plain pointers to them,
 * and a second pass sets what depends on other objects or on the form. After that the handlers
 * carry clicks, keys and timer ticks into the race. The form owns the objects, and the race only
 * borrows them.
 */
#include "window/FrmBrivona.h"

#include <string>

namespace window {
namespace {

using platform::TPicture;

TPicture loadPicture(const ObjectRow& entry)
{
    switch (entry.pictureKind) {
    case platform::PictureKind::Icon:
        return TPicture::icon(entry.asset);
    case platform::PictureKind::Bitmap:
        return TPicture::bitmap(entry.asset);
    case platform::PictureKind::Drawing:
        return TPicture::drawing(entry.asset);
    case platform::PictureKind::Empty:
        break;
    }
    // An image with no picture of its own starts out empty; wire() may still copy another image's
    // picture into it.
    return {};
}

// The race's own labels start with the captions the race gives them.
std::string startCaption(const ObjectRow& entry)
{
    // For these three roles the caption in the row is ignored, so the text comes from the race's
    // own caption functions.
    switch (entry.role) {
    case Role::Score:
        return race::scoreCaption(0);
    case Role::Gear:
        return race::gearCaption(race::kGears.front());
    case Role::Laps:
        return race::lapsCaption(0);
    default:
        return std::string(entry.caption);
    }
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here: fonts_
// has to come before objects_, because build() calls font(), and objects_ before race_, because
// raceScene() takes pointers out of it. wire() runs last, as its handlers call race_.
TForm1::TForm1(platform::TimerService& timerService, platform::RandomService& random)
    : TCustomForm(kWindowCaption, kClientWidth, kClientHeight, kFormColor),
      fonts_{platform::Font(kFonts[0].face, kFonts[0].pixelHeight, kFonts[0].weight),
             platform::Font(kFonts[1].face, kFonts[1].pixelHeight, kFonts[1].weight),
             platform::Font(kFonts[2].face, kFonts[2].pixelHeight, kFonts[2].weight)},
      objects_(build(timerService)), race_(raceScene(random))
{
    wire();
}

const platform::Font& TForm1::font(TextFont which) const
{
    // The fonts are stored from index 0, one below the enumerator's value, so a value of 1 picks
    // fonts_[0]. None takes the Classic font, so a row that names no font still gets a real one.
    return fonts_[static_cast<std::size_t>(which == TextFont::None ? TextFont::Classic : which) - 1];
}

TForm1::Objects TForm1::build(platform::TimerService& timerService)
{
    Objects built;
    for (const ObjectRow& entry : kObjects) {
        // The parent is looked up among the objects built so far, so its row must stand before its
        // children's; otherwise the pointer is null. Only labels are handed it.
        platform::TControl* parent =
            entry.parent == Object::None ? nullptr : built.controls[indexOf(entry.parent)].get();
        auto& slot = built.controls[indexOf(entry.id)];
        switch (entry.kind) {
        case Kind::Image:
            slot = std::make_unique<platform::TImage>(scene(), entry.bounds, loadPicture(entry), entry.stretch);
            break;
        case Kind::Label:
            slot = std::make_unique<platform::TLabel>(scene(), parent, entry.bounds.Left, entry.bounds.Top,
                                                      startCaption(entry), font(entry.font), entry.color,
                                                      entry.background);
            break;
        case Kind::Gauge:
            slot = std::make_unique<platform::TGauge>(scene(), entry.bounds, 0, entry.maxValue, font(entry.font),
                                                      entry.color, entry.background);
            break;
        case Kind::GroupBox:
            slot = std::make_unique<platform::TGroupBox>(scene(), entry.bounds, entry.background);
            break;
        case Kind::CheckBox:
            slot = std::make_unique<platform::TCheckBox>(scene(), entry.bounds, std::string(entry.caption),
                                                         font(entry.font), entry.color, entry.background);
            break;
        case Kind::Timer:
            // A timer goes into its own array under the same index, and its slot in controls stays
            // null.
            built.timers[indexOf(entry.id)] = std::make_unique<platform::TTimer>(timerService, std::string(entry.name));
            break;
        }
    }
    // Each object is held by a unique_ptr, so it keeps its address when the arrays move, and the
    // parent pointers given to labels stay good.
    return built;
}

race::RaceScene TForm1::raceScene(platform::RandomService& random) const
{
    std::array<platform::TTimer*, race::kLaneCount> laneTimers{};
    for (std::size_t lane = 0; lane < laneTimers.size(); ++lane) {
        laneTimers[lane] = objects_.timers[indexOf(kLaneTimers[lane])].get();
    }
    // Designated initialisers must follow the order in which RaceScene declares its fields.
    return {.Carro = cars(),
            .LaneTimer = laneTimers,
            .Timer8 = &object<withRole(Role::TrackTimer)>(),
            .Piloto = &object<withRole(Role::Player)>(),
            .Pista1 = &object<withRole(Role::Stripe)>(),
            .Largada = &object<withRole(Role::StartLine)>(),
            .Trofel = &object<withRole(Role::Trophy)>(),
            .Label1 = &object<withRole(Role::Score)>(),
            .Label2 = &object<withRole(Role::Gear)>(),
            .VoltasCompletas = &object<withRole(Role::Laps)>(),
            .Gauge1 = &object<withRole(Role::Progress)>(),
            .CheckBox1 = &object<withRole(Role::Difficulty)>(),
            .templates = templates(),
            .random = &random};
}

void TForm1::wire()
{
    // Runs once every object exists, so a row can copy the picture of one that stands later in the
    // table.
    for (const ObjectRow& entry : kObjects) {
        if (entry.kind == Kind::Timer) {
            continue;
        }
        platform::TControl& built = control(entry.id);
        // Every car starts with its lane's intact picture, shared with the template; both verges
        // show the same picture.
        if (entry.copiesPictureOf != Object::None) {
            // The casts are unchecked: a row with copiesPictureOf must be an image, and so must
            // the row it names.
            static_cast<platform::TImage&>(built).CopyPictureFrom(
                static_cast<const platform::TImage&>(control(entry.copiesPictureOf)));
        }
        if (!entry.visible) {
            built.SetVisible(false);
        }
        built.CanFocus = entry.canFocus;
        built.TabStop = entry.tabStop;
        // The templates never show; a panel's children paint with it.
        if (entry.role != Role::CarTemplate && entry.parent == Object::None) {
            // Objects are added in row order, so reordering kObjects changes the paint order too.
            addToPaintOrder(built);
        }
    }

    // This handler and those below capture the form's address, so the form must stay where it was
    // built.
    object<withRole(Role::NewRace)>().OnClick = [this] { race_.Label3Click(); };
    // Comes after the loop, when each control has its CanFocus and TabStop.
    selectFirst();
    OnKeyPress = [this](std::uint8_t& key) { race_.FormKeyPress(key); };

    for (std::size_t lane = 0; lane < race::kLaneCount; ++lane) {
        platform::TTimer& timer = *objects_.timers[indexOf(kLaneTimers[lane])];
        timer.SetInterval(row(kLaneTimers[lane]).interval);
        // The lane number is captured by value, so the timer at index 2 of kLaneTimers keeps
        // calling LaneTick(2) after the loop ends.
        timer.SetOnTimer([this, lane] { race_.LaneTick(static_cast<int>(lane)); });
    }
    const ObjectRow& track = row(withRole(Role::TrackTimer));
    Timer8.SetInterval(track.interval);
    Timer8.SetOnTimer([this] { race_.Timer8Timer(); });
    // Enabled last, so that it cannot start without its interval and handler.
    Timer8.SetEnabled(track.enabled);
}

// Entry i is the car of lane i, matching the order of the lane timers; each row named in kLaneCars
// must be an image for the cast to hold.
std::array<platform::TImage*, race::kLaneCount> TForm1::cars() const
{
    std::array<platform::TImage*, race::kLaneCount> found{};
    for (std::size_t lane = 0; lane < found.size(); ++lane) {
        found[lane] = &static_cast<platform::TImage&>(control(kLaneCars[lane]));
    }
    return found;
}

// The result follows the order of kTimers, not the object index used inside objects_.
std::array<platform::TTimer*, kTimerCount> TForm1::timers() const
{
    std::array<platform::TTimer*, kTimerCount> found{};
    for (std::size_t i = 0; i < found.size(); ++i) {
        found[i] = objects_.timers[indexOf(kTimers[i])].get();
    }
    return found;
}

// The pointers are to const, so the race can read the template pictures but not change them
// through these.
std::array<const platform::TImage*, race::kCarTemplateCount> TForm1::templates() const
{
    std::array<const platform::TImage*, race::kCarTemplateCount> found{};
    for (std::size_t t = 0; t < found.size(); ++t) {
        found[t] = &static_cast<const platform::TImage&>(control(kTemplates[t]));
    }
    return found;
}

} // namespace window
