/*
 * Checks a race's numbers against their allowed ranges and against what the scene displays, and
 * words the first mismatch as a sentence. broken() tests the state first, then the captions and
 * the gauge derived from it, and the car pictures last. The score seen is carried from one call to
 * the next, so broken() has to run after each handler: if a new race were started between two
 * calls, its lower score would be reported as a fall.
 */
#include "race/invariants.h"

#include "platform/base/cp1252.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace race {
namespace {

// Before the first key the speed is still 0; -30 after a crash or the finish; else a gear's.
bool isVelocidade(std::int32_t velocidade)
{
    return velocidade == 0 || velocidade == kCrashVelocidade || gearFor(velocidade).has_value();
}

bool isGearCaption(std::string_view caption)
{
    return std::any_of(kGears.begin(), kGears.end(), [caption](const Gear& gear) { return gear.caption == caption; });
}

bool isLanePosition(std::int32_t left)
{
    return std::any_of(kLanes.begin(), kLanes.end(), [left](const Lane& lane) { return lane.position == left; });
}

// Whether `caption` is prefix, the number in decimal, then suffix; checked without allocating, as
// it runs after every handler.
bool captionIs(std::string_view caption, std::string_view prefix, std::int32_t number, std::string_view suffix)
{
    // Twelve characters hold the longest value, the 11 of -2147483648, so to_chars cannot run out
    // of room.
    std::array<char, 12> digits{};
    const std::to_chars_result written = std::to_chars(digits.begin(), digits.end(), number);
    const std::string_view decimal(digits.data(), static_cast<std::size_t>(written.ptr - digits.data()));
    // The length test comes first, so prefix, number and suffix cannot overlap or leave a gap:
    // "Voltas 3/10" must be 7 + 1 + 3 characters long.
    return caption.size() == prefix.size() + decimal.size() + suffix.size() && caption.starts_with(prefix) &&
           caption.substr(prefix.size(), decimal.size()) == decimal && caption.ends_with(suffix);
}

// Captions are Windows-1252, where the degree sign is the single byte 0xB0; that is not valid
// UTF-8 by itself, hence the conversion for the message.
std::string quoted(std::string_view text)
{
    return "\"" + platform::cp1252ToUtf8(text) + "\"";
}

} // namespace

// Holds a reference, so the race must outlive this object. Starting from the current score lets
// checking begin in the middle of a race.
RaceInvariants::RaceInvariants(const Race& race) : race_(race), lastScore_(race.state().Pontuacao)
{
}

std::optional<std::string> RaceInvariants::broken()
{
    const RaceState& state = race_.state();
    const RaceScene& scene = race_.scene();
    // Compares the pictures themselves, as a control holds a picture of its own and not a note of
    // which template it came from.
    const auto holds = [&scene](CarTemplate which, const platform::TImage& image) {
        return image.Picture().sameAs(scene.templates[static_cast<std::size_t>(which)]->Picture());
    };

    if (!isLanePosition(scene.Piloto->Left())) {
        return "Piloto.Left is " + std::to_string(scene.Piloto->Left()) + ", not a lane's position";
    }
    if (!isVelocidade(state.Velocidade)) {
        return "Velocidade is " + std::to_string(state.Velocidade) + ", not one of 0, -30 and the gears' speeds";
    }
    // One tick past the race length is still accepted, so 1601 passes and 1602 does not.
    if (state.Percurso < 0 || state.Percurso > kRaceLength + 1) {
        return "Percurso is " + std::to_string(state.Percurso) + ", outside 0.." + std::to_string(kRaceLength + 1);
    }
    if (state.Voltas < 0 || state.Voltas > static_cast<std::int32_t>(kLapMarks.size())) {
        return "Voltas is " + std::to_string(state.Voltas) + ", outside 0.." + std::to_string(kLapMarks.size());
    }
    // Only a new race takes the score back, to 0, with every lane stopped and the track at 0.
    const bool newRace = state.Pontuacao == 0 && state.Percurso == 0 && race_.allLanesStopped();
    if (state.Pontuacao < lastScore_ && !newRace) {
        return "Pontuacao fell from " + std::to_string(lastScore_) + " to " + std::to_string(state.Pontuacao) +
               " within a race";
    }
    // Reached only when the score has not fallen within a race: after a drop from 40 to 30 the
    // value stays 40, and the next call reports the drop again.
    lastScore_ = state.Pontuacao;

    if (!captionIs(scene.Label1->Caption(), "Pontos: ", state.Pontuacao, "")) {
        return "Label1 shows " + quoted(scene.Label1->Caption()) + " for Pontuacao " + std::to_string(state.Pontuacao);
    }
    // A crash or the finish leaves the last gear's caption up.
    const std::optional<Gear> gear = gearFor(state.Velocidade);
    // Speed 15 must show exactly the third gear's caption; 0 and -30 belong to no gear, so there
    // any caption from the table passes.
    if (gear ? scene.Label2->Caption() != gear->caption : !isGearCaption(scene.Label2->Caption())) {
        return "Label2 shows " + quoted(scene.Label2->Caption()) + " for Velocidade " +
               std::to_string(state.Velocidade);
    }
    if (!captionIs(scene.VoltasCompletas->Caption(), "Voltas ", state.Voltas, "/10")) {
        return "VoltasCompletas shows " + quoted(scene.VoltasCompletas->Caption()) + " for Voltas " +
               std::to_string(state.Voltas);
    }
    // The gauge stops at the race length: for Percurso 1601 it must show 1600.
    if (const int want = std::clamp(state.Percurso, 0, kRaceLength); scene.Gauge1->Progress() != want) {
        return "Gauge1.Progress is " + std::to_string(scene.Gauge1->Progress()) + " for Percurso " +
               std::to_string(state.Percurso);
    }

    for (int lane = 0; lane < kLaneCount; ++lane) {
        const platform::TImage& carro = *scene.Carro[static_cast<std::size_t>(lane)];
        // Each lane has its own pair of pictures: the lane at 64 accepts VermelhoBom or
        // VermelhoBatido, but not BomAzul.
        if (!holds(kLanes[lane].intact, carro) && !holds(kLanes[lane].crashed, carro)) {
            return "Carro" + std::to_string(lane + 1) + " holds a picture that is not its lane's intact or crashed car";
        }
    }
    if (!holds(CarTemplate::BomVerde, *scene.Piloto) && !holds(CarTemplate::BatidoVerde, *scene.Piloto)) {
        return std::string("Piloto holds a picture that is not BomVerde or BatidoVerde");
    }
    return std::nullopt;
}

} // namespace race
