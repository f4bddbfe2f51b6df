#pragma once
// TForm1: the main window, built from its table of objects (window/scene_objects.h), and the
// wiring of the window's events to the race handlers.

#include "platform/controls/check_box.h"
#include "platform/paint/font.h"
#include "platform/controls/form.h"
#include "platform/controls/gauge.h"
#include "platform/controls/group_box.h"
#include "platform/controls/image_control.h"
#include "platform/controls/label.h"
#include "platform/base/random.h"
#include "platform/loop/timer.h"
#include "race/race.h"
#include "window/scene_objects.h"

#include <array>
#include <cstdint>
#include <memory>
#include <tuple>

namespace window {

inline constexpr const char* kApplicationTitle = "Brivona v1.0";
inline constexpr const char* kWindowCaption = "                   Brivona"; // 19 spaces
inline constexpr int kClientWidth = 290;
inline constexpr int kClientHeight = 449;
inline constexpr int kWindowLeft = 290; // the outer frame's top-left corner on screen
inline constexpr int kWindowTop = 87;

// The class of each kind of object, in the order of Kind. A class out of place fails to compile:
// every kind has a named reference below.
using ObjectClasses = std::tuple<platform::TImage, platform::TLabel, platform::TGauge, platform::TGroupBox,
                                 platform::TCheckBox, platform::TTimer>;
static_assert(std::tuple_size_v<ObjectClasses> == static_cast<std::size_t>(Kind::Timer) + 1);
template <Object id>
using ClassOfObject = std::tuple_element_t<static_cast<std::size_t>(row(id).kind), ObjectClasses>;

class TForm1 final : public platform::TCustomForm {
public:
    TForm1(platform::TimerService& timerService, platform::RandomService& random);

    [[nodiscard]] race::RaceState& state() { return race_.state(); }
    [[nodiscard]] const race::RaceState& state() const { return race_.state(); }
    [[nodiscard]] const race::Race& raceLogic() const { return race_; }
    [[nodiscard]] race::Race& raceLogic() { return race_; }

    // Any object by its row, as the kind its row gives.
    template <Object id>
    [[nodiscard]] ClassOfObject<id>& object() const
    {
        if constexpr (row(id).kind == Kind::Timer) {
            return *objects_.timers[indexOf(id)];
        } else {
            return static_cast<ClassOfObject<id>&>(*objects_.controls[indexOf(id)]);
        }
    }

    // Any object but a timer, by its row.
    [[nodiscard]] platform::TControl& control(Object id) const { return *objects_.controls[indexOf(id)]; }

    [[nodiscard]] std::array<platform::TImage*, race::kLaneCount> cars() const;                   // lane 0 first
    [[nodiscard]] std::array<platform::TTimer*, kTimerCount> timers() const;                      // Timer1 first
    [[nodiscard]] std::array<const platform::TImage*, race::kCarTemplateCount> templates() const; // by CarTemplate

private:
    // Every object of the table at its row's index: a timer's row holds no control, the others
    // no timer.
    struct Objects {
        std::array<std::unique_ptr<platform::TControl>, kObjectCount> controls;
        std::array<std::unique_ptr<platform::TTimer>, kObjectCount> timers;
    };

    [[nodiscard]] Objects build(platform::TimerService& timerService);
    [[nodiscard]] const platform::Font& font(TextFont which) const;

    // One font for each row of kFonts.
    std::array<platform::Font, kFonts.size()> fonts_;
    Objects objects_;

public:
    // The objects by their names, as the handlers and the tests use them.
    platform::TImage& Largada = object<Object::Largada>();
    platform::TImage& Pista1 = object<Object::Pista1>();
    platform::TImage& Piloto = object<Object::Piloto>();
    platform::TImage& Image9 = object<Object::Image9>();
    platform::TImage& Image10 = object<Object::Image10>();
    platform::TImage& Carro1 = object<Object::Carro1>();
    platform::TImage& Carro2 = object<Object::Carro2>();
    platform::TImage& Carro3 = object<Object::Carro3>();
    platform::TImage& Carro4 = object<Object::Carro4>();
    platform::TImage& Carro5 = object<Object::Carro5>();
    platform::TImage& Carro6 = object<Object::Carro6>();
    platform::TImage& Carro7 = object<Object::Carro7>();
    platform::TLabel& Label6 = object<Object::Label6>();
    platform::TGauge& Gauge1 = object<Object::Gauge1>();
    platform::TImage& Trofel = object<Object::Trofel>();
    platform::TGroupBox& GroupBox1 = object<Object::GroupBox1>();
    platform::TLabel& Label1 = object<Object::Label1>();
    platform::TLabel& Label2 = object<Object::Label2>();
    platform::TLabel& Label3 = object<Object::Label3>();
    platform::TLabel& Label4 = object<Object::Label4>();
    platform::TLabel& VoltasCompletas = object<Object::VoltasCompletas>();
    platform::TCheckBox& CheckBox1 = object<Object::CheckBox1>();
    platform::TImage& BomAzul = object<Object::BomAzul>();
    platform::TImage& VermelhoBom = object<Object::VermelhoBom>();
    platform::TImage& BomVerde = object<Object::BomVerde>();
    platform::TImage& BatidoAzul = object<Object::BatidoAzul>();
    platform::TImage& VermelhoBatido = object<Object::VermelhoBatido>();
    platform::TImage& BatidoVerde = object<Object::BatidoVerde>();
    platform::TTimer& Timer1 = object<Object::Timer1>();
    platform::TTimer& Timer2 = object<Object::Timer2>();
    platform::TTimer& Timer3 = object<Object::Timer3>();
    platform::TTimer& Timer4 = object<Object::Timer4>();
    platform::TTimer& Timer5 = object<Object::Timer5>();
    platform::TTimer& Timer6 = object<Object::Timer6>();
    platform::TTimer& Timer7 = object<Object::Timer7>();
    platform::TTimer& Timer8 = object<Object::Timer8>();

private:
    [[nodiscard]] race::RaceScene raceScene(platform::RandomService& random) const;
    void wire();

    race::Race race_;
};

} // namespace window
