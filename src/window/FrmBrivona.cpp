#include "window/FrmBrivona.h"

#include <initializer_list>

namespace window {
namespace {

using platform::TPicture;

constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kLapGreen = 0x00FF40;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGaugeBar = 0x0000A0;
constexpr int kCarSize = 33;

const char* const kHelpLine = "   Utilize as teclas 4 e 6 para dirigir, 8 e 5 para acelerar/frear.  ";
const char* const kContactLine = "brivona@example.com";

// The cars take their pictures from the templates once those are built.
platform::TImage car(platform::Scene& scene, int left)
{
    return {scene, {left, 0, kCarSize, kCarSize}, TPicture(), false};
}

platform::TImage carTemplate(platform::Scene& scene, const char* picture)
{
    return {scene, {0, 0, kCarSize, kCarSize}, TPicture::icon(picture), false};
}

} // namespace

TForm1::TForm1(platform::TimerService& timerService, platform::RandomService& random)
    : TCustomForm(kWindowCaption, kClientWidth, kClientHeight, kGrey), font12_(platform::FontFace::Classic, 12),
      font12Bold_(platform::FontFace::Classic, 12, platform::FontWeight::Bold),
      font21_(platform::FontFace::Scalable, 21),
      Largada(scene(), {32, 264, 225, 25}, TPicture::bitmap("Largada.xpm"), true),
      Pista1(scene(), {136, 0, 9, 73}, TPicture::bitmap("Stripe.xpm"), true),
      Piloto(scene(), {128, 288, kCarSize, kCarSize}, TPicture(), true),
      Image9(scene(), {0, 0, 33, 369}, TPicture::bitmap("Verge.xpm"), false),
      Image10(scene(), {256, -4, 33, 373}, TPicture(), false), Carro3(car(scene(), 96)), Carro1(car(scene(), 32)),
      Carro2(car(scene(), 64)), Carro5(car(scene(), 160)), Carro6(car(scene(), 192)), Carro7(car(scene(), 224)),
      Carro4(car(scene(), 128)), Label6(scene(), nullptr, -1, 362, kHelpLine, font12_, kBlue, kGrey),
      Gauge1(scene(), {0, 433, 209, 16}, 0, 1600, font12_, kGaugeBar, kWhite),
      Trofel(scene(), {80, 88, 113, 161}, TPicture::drawing("Trofel.svg"), true),
      GroupBox1(scene(), {0, 376, 289, 57}, kGrey),
      Label1(scene(), &GroupBox1, 8, 9, "Pontos: 0", font12Bold_, kYellow, kGrey),
      Label2(scene(), &GroupBox1, 104, 9, std::string(race::kGears[0].caption), font12Bold_, kYellow, kGrey),
      Label3(scene(), &GroupBox1, 224, 9, "Novo (n)", font12Bold_, kYellow, kGrey),
      Label4(scene(), &GroupBox1, 4, 33, kContactLine, font12_, kRed, kGrey),
      VoltasCompletas(scene(), &GroupBox1, 144, 32, "Voltas 0/10", font21_, kLapGreen, kGrey),
      CheckBox1(scene(), {213, 433, 76, 17}, "Dificuldade", font12_, kWhite, kGrey),
      BomAzul(carTemplate(scene(), "BomAzul.xpm")), VermelhoBom(carTemplate(scene(), "VermelhoBom.xpm")),
      BomVerde(carTemplate(scene(), "BomVerde.xpm")), BatidoAzul(carTemplate(scene(), "BatidoAzul.xpm")),
      VermelhoBatido(carTemplate(scene(), "VermelhoBatido.xpm")), BatidoVerde(carTemplate(scene(), "BatidoVerde.xpm")),
      Timer1(timerService, "Timer1"), Timer2(timerService, "Timer2"), Timer3(timerService, "Timer3"),
      Timer4(timerService, "Timer4"), Timer5(timerService, "Timer5"), Timer6(timerService, "Timer6"),
      Timer7(timerService, "Timer7"), Timer8(timerService, "Timer8"),
      race_(race::RaceScene{cars(),
                            {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7},
                            &Timer8,
                            &Piloto,
                            &Pista1,
                            &Largada,
                            &Trofel,
                            &Label1,
                            &Label2,
                            &VoltasCompletas,
                            &Gauge1,
                            &CheckBox1,
                            templates(),
                            &random})
{
    Trofel.SetVisible(false);
    // Every car starts with its lane's intact picture, shared with the template; both verges show
    // the same picture.
    for (int lane = 0; lane < race::kLaneCount; ++lane) {
        const bool red = race::kLanes[lane].intact == race::CarTemplate::VermelhoBom;
        cars()[lane]->CopyPictureFrom(red ? VermelhoBom : BomAzul);
    }
    Piloto.CopyPictureFrom(BomVerde);
    Image10.CopyPictureFrom(Image9);
    for (platform::TImage* hidden : {&BomAzul, &VermelhoBom, &BomVerde, &BatidoAzul, &VermelhoBatido, &BatidoVerde}) {
        hidden->SetVisible(false);
    }
    for (const platform::TControl* control : std::initializer_list<const platform::TControl*>{
             &Largada, &Pista1, &Piloto, &Image9, &Image10, &Carro3, &Carro1, &Carro2, &Carro5, &Carro6, &Carro7,
             &Carro4, &Label6, &Gauge1, &Trofel, &GroupBox1, &CheckBox1}) {
        addToPaintOrder(*control);
    }
    addClickable(Label3);
    Label3.OnClick = [this] { Label3Click(); };
    setCheckBox(CheckBox1);
    setFocusOrder({&GroupBox1, &CheckBox1}, &CheckBox1, &CheckBox1);
    OnKeyPress = [this](std::uint8_t& key) { FormKeyPress(key); };

    const std::array<void (TForm1::*)(), 7> laneHandlers{
        &TForm1::Timer1Timer, &TForm1::Timer2Timer, &TForm1::Timer3Timer, &TForm1::Timer4Timer,
        &TForm1::Timer5Timer, &TForm1::Timer6Timer, &TForm1::Timer7Timer};
    const auto laneTimers = timers();
    for (std::size_t lane = 0; lane < laneHandlers.size(); ++lane) {
        laneTimers[lane]->SetInterval(100);
        laneTimers[lane]->SetOnTimer([this, handler = laneHandlers[lane]] { (this->*handler)(); });
    }
    // The track timer is armed while the window is built; its first tick comes as the event
    // loop's first act.
    Timer8.SetInterval(7);
    Timer8.SetOnTimer([this] { Timer8Timer(); });
    Timer8.SetEnabled(true);
}

} // namespace window
