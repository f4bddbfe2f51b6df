#pragma once
// TForm1: the main window, every scene object in its start state, and the wiring of the window's
// events to the race handlers.

#include "platform/check_box.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/group_box.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "race/race.h"

#include <array>
#include <cstdint>

namespace window {

inline constexpr const char* kApplicationTitle = "Brivona v1.0";
inline constexpr const char* kWindowCaption = "                   Brivona"; // 19 spaces
inline constexpr int kClientWidth = 290;
inline constexpr int kClientHeight = 449;
inline constexpr int kWindowLeft = 290; // the outer frame's top-left corner on screen
inline constexpr int kWindowTop = 87;

class TForm1 final : public platform::TCustomForm {
public:
    TForm1(platform::TimerService& timerService, platform::RandomService& random);

    // Event handlers.
    void Label3Click() { race_.Label3Click(); }
    void FormKeyPress(std::uint8_t& Key) { race_.FormKeyPress(Key); }
    void Timer1Timer() { race_.LaneTick(0); }
    void Timer2Timer() { race_.LaneTick(1); }
    void Timer3Timer() { race_.LaneTick(2); }
    void Timer4Timer() { race_.LaneTick(3); }
    void Timer5Timer() { race_.LaneTick(4); }
    void Timer6Timer() { race_.LaneTick(5); }
    void Timer7Timer() { race_.LaneTick(6); }
    void Timer8Timer() { race_.Timer8Timer(); }

    [[nodiscard]] race::RaceState& state() { return race_.state(); }
    [[nodiscard]] const race::RaceState& state() const { return race_.state(); }
    [[nodiscard]] const race::Race& raceLogic() const { return race_; }

private:
    platform::Font font12_;
    platform::Font font12Bold_;
    platform::Font font21_;

public:
    // The scene, declared bottom first: the paint order.
    platform::TImage Largada;
    platform::TImage Pista1;
    platform::TImage Piloto;
    platform::TImage Image9;
    platform::TImage Image10;
    platform::TImage Carro3;
    platform::TImage Carro1;
    platform::TImage Carro2;
    platform::TImage Carro5;
    platform::TImage Carro6;
    platform::TImage Carro7;
    platform::TImage Carro4;
    platform::TLabel Label6;
    platform::TGauge Gauge1;
    platform::TImage Trofel;
    platform::TGroupBox GroupBox1;
    platform::TLabel Label1;
    platform::TLabel Label2;
    platform::TLabel Label3;
    platform::TLabel Label4;
    platform::TLabel VoltasCompletas;
    platform::TCheckBox CheckBox1;

    // Hidden templates the race copies pictures from.
    platform::TImage BomAzul;
    platform::TImage VermelhoBom;
    platform::TImage BomVerde;
    platform::TImage BatidoAzul;
    platform::TImage VermelhoBatido;
    platform::TImage BatidoVerde;

    platform::TTimer Timer1;
    platform::TTimer Timer2;
    platform::TTimer Timer3;
    platform::TTimer Timer4;
    platform::TTimer Timer5;
    platform::TTimer Timer6;
    platform::TTimer Timer7;
    platform::TTimer Timer8;

    [[nodiscard]] std::array<platform::TImage*, race::kLaneCount> cars()
    {
        return {&Carro1, &Carro2, &Carro3, &Carro4, &Carro5, &Carro6, &Carro7};
    }
    [[nodiscard]] std::array<platform::TTimer*, 8> timers()
    {
        return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8};
    }
    [[nodiscard]] std::array<const platform::TImage*, 6> templates() const
    {
        return {&BomAzul, &VermelhoBom, &BomVerde, &BatidoAzul, &VermelhoBatido, &BatidoVerde};
    }

private:
    race::Race race_;
};

} // namespace window
