/*
 * Writes the game's state as a single JSON object by appending to one string, without changing the
 * game. Numbers and flags are written directly, while names and captions go through one escaping
 * function. Captions are first converted to UTF-8, which that function expects. Cars and timers
 * are arrays whose position identifies the entry, so their order matters as much as that of the
 * keys.
 */
#include "replay/json_dump.h"

#include "platform/base/cp1252.h"

#include <array>
#include <cstdio>

namespace replay {
namespace {

using window::nameOf;
using window::Object;

// The template whose picture `image` holds: every car picture is a copy of one of them.
std::string pictureName(const window::TForm1& form, const platform::TImage& image)
{
    // The form's templates and window::kTemplates are read with the same index and must keep the
    // same order, or pictures get the wrong names. The first match wins; without one the result is
    // a bare JSON null, not a string.
    const auto templates = form.templates();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (image.Picture().sameAs(templates[i]->Picture())) {
            return jsonString(nameOf(window::kTemplates[i]));
        }
    }
    return "null";
}

const char* boolean(bool value)
{
    return value ? "true" : "false";
}

// `"Name":`, the key of one object.
std::string key(Object id)
{
    return jsonString(nameOf(id)) + ":";
}

// Captions are held in Windows-1252, where the degree sign of "1\xB0 Marcha" is one byte.
// Unconverted, it would make the output invalid UTF-8; converted, it is the two bytes C2 B0.
std::string caption(const platform::TLabel& label)
{
    return jsonString(platform::cp1252ToUtf8(label.Caption()));
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC2 is negative and would pass the `< 0x20`
        // test below; as unsigned it is copied unchanged.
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
    return dumpJson(game.form, game.clock.nowMs());
}

std::string dumpJson(const window::TForm1& form, std::int64_t nowMs)
{
    const race::RaceState& state = form.state();
    using std::to_string;

    std::string out = "{";
    out += "\"t\":" + to_string(nowMs);
    out += ",\"Velocidade\":" + to_string(state.Velocidade);
    out += ",\"Pontuacao\":" + to_string(state.Pontuacao);
    out += ",\"Percurso\":" + to_string(state.Percurso);
    out += ",\"Voltas\":" + to_string(state.Voltas);
    out += "," + key(Object::Piloto) + "{\"Left\":" + to_string(form.Piloto.Left()) +
           ",\"pic\":" + pictureName(form, form.Piloto) + "}";

    out += ",\"cars\":[";
    const auto cars = form.cars();
    for (std::size_t lane = 0; lane < cars.size(); ++lane) {
        const platform::TImage& car = *cars[lane];
        // The comma goes before each entry but the first, so none trails at the end, which JSON
        // forbids.
        out += lane == 0 ? "" : ",";
        out += "{\"Top\":" + to_string(car.Top()) + ",\"Visible\":" + boolean(car.Visible()) +
               ",\"pic\":" + pictureName(form, car) + "}";
    }
    out += "]";

    out += ",\"timers\":[";
    const auto timers = form.timers();
    for (std::size_t i = 0; i < timers.size(); ++i) {
        out += i == 0 ? "" : ",";
        // The std::string is needed: boolean returns a char pointer, and two pointers cannot be
        // added.
        out += "{\"Enabled\":" + std::string(boolean(timers[i]->Enabled())) +
               ",\"Interval\":" + to_string(timers[i]->Interval()) + "}";
    }
    out += "]";

    out += "," + key(Object::Pista1) + "{\"Top\":" + to_string(form.Pista1.Top()) + "}";
    out += "," + key(Object::Largada) + "{\"Top\":" + to_string(form.Largada.Top()) +
           ",\"Visible\":" + boolean(form.Largada.Visible()) + "}";
    out += "," + key(Object::Trofel) + "{\"Visible\":" + boolean(form.Trofel.Visible()) + "}";
    out += "," + key(Object::Gauge1) + "{\"Progress\":" + to_string(form.Gauge1.Progress()) + "}";
    out += "," + key(Object::CheckBox1) + "{\"Checked\":" + boolean(form.CheckBox1.Checked()) + "}";
    // Labels are written as plain strings, not as objects like the controls above.
    out += "," + key(Object::Label1) + caption(form.Label1);
    out += "," + key(Object::Label2) + caption(form.Label2);
    out += "," + key(Object::VoltasCompletas) + caption(form.VoltasCompletas);
    out += "}";
    return out;
}

} // namespace replay
