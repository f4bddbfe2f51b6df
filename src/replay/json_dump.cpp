#include "replay/json_dump.h"

#include "platform/cp1252.h"

#include <array>
#include <cstdio>

namespace replay {
namespace {

// The templates, in the order of TForm1::templates().
constexpr std::array<const char*, 6> kTemplateNames{"BomAzul",    "VermelhoBom",    "BomVerde",
                                                    "BatidoAzul", "VermelhoBatido", "BatidoVerde"};

// The template whose picture `image` holds: every car picture is a copy of one of them.
std::string pictureName(const window::TForm1& form, const platform::TImage& image)
{
    const auto templates = form.templates();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (image.Picture().sameAs(templates[i]->Picture())) {
            return jsonString(kTemplateNames[i]);
        }
    }
    return "null";
}

const char* boolean(bool value)
{
    return value ? "true" : "false";
}

std::string caption(const platform::TLabel& label)
{
    return jsonString(platform::cp1252ToUtf8(label.Caption()));
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(byte));
                out += escaped.data();
            } else {
                out += c;
            }
            break;
        }
    }
    out += '"';
    return out;
}

std::string dumpJson(const window::HeadlessGame& game)
{
    const window::TForm1& form = game.form;
    const race::RaceState& state = form.state();
    using std::to_string;

    std::string out = "{";
    out += "\"t\":" + to_string(game.clock.nowMs());
    out += ",\"Velocidade\":" + to_string(state.Velocidade);
    out += ",\"Pontuacao\":" + to_string(state.Pontuacao);
    out += ",\"Percurso\":" + to_string(state.Percurso);
    out += ",\"Voltas\":" + to_string(state.Voltas);
    out +=
        ",\"Piloto\":{\"Left\":" + to_string(form.Piloto.Left()) + ",\"pic\":" + pictureName(form, form.Piloto) + "}";

    out += ",\"cars\":[";
    const std::array<const platform::TImage*, 7> cars{&form.Carro1, &form.Carro2, &form.Carro3, &form.Carro4,
                                                      &form.Carro5, &form.Carro6, &form.Carro7};
    for (std::size_t lane = 0; lane < cars.size(); ++lane) {
        const platform::TImage& car = *cars[lane];
        out += lane == 0 ? "" : ",";
        out += "{\"Top\":" + to_string(car.Top()) + ",\"Visible\":" + boolean(car.Visible()) +
               ",\"pic\":" + pictureName(form, car) + "}";
    }
    out += "]";

    out += ",\"timers\":[";
    const std::array<const platform::TTimer*, 8> timers{&form.Timer1, &form.Timer2, &form.Timer3, &form.Timer4,
                                                        &form.Timer5, &form.Timer6, &form.Timer7, &form.Timer8};
    for (std::size_t i = 0; i < timers.size(); ++i) {
        out += i == 0 ? "" : ",";
        out += "{\"Enabled\":" + std::string(boolean(timers[i]->Enabled())) +
               ",\"Interval\":" + to_string(timers[i]->Interval()) + "}";
    }
    out += "]";

    out += ",\"Pista1\":{\"Top\":" + to_string(form.Pista1.Top()) + "}";
    out += ",\"Largada\":{\"Top\":" + to_string(form.Largada.Top()) +
           ",\"Visible\":" + boolean(form.Largada.Visible()) + "}";
    out += ",\"Trofel\":{\"Visible\":" + std::string(boolean(form.Trofel.Visible())) + "}";
    out += ",\"Gauge1\":{\"Progress\":" + to_string(form.Gauge1.Progress()) + "}";
    out += ",\"CheckBox1\":{\"Checked\":" + std::string(boolean(form.CheckBox1.Checked())) + "}";
    out += ",\"Label1\":" + caption(form.Label1);
    out += ",\"Label2\":" + caption(form.Label2);
    out += ",\"VoltasCompletas\":" + caption(form.VoltasCompletas);
    out += "}";
    return out;
}

} // namespace replay
