#include "race/race.h"
#include "race/saturating.h"

namespace race {

// One procedure for all seven lanes, over the lane's row of the lane table.
void Race::LaneTick(int lane)
{
    platform::TImage& carro = *scene_.Carro[lane];
    platform::TTimer& timer = *scene_.LaneTimer[lane];
    const Lane& row = kLanes[lane];

    // Respawn: a car that has left the road scores if it was seen, and comes back above the top.
    if (carro.Top() >= kRespawnLine) {
        if (carro.Visible()) {
            SomarPontos();
        }
        carro.SetTop(kRespawnTop);
        std::uint32_t shown = scene_.random->Random(2);
        if (scene_.CheckBox1->Checked()) {
            shown = 1;
        }
        carro.SetVisible(shown == 1);
        // The floor keeps a car from falling faster than the speed allows; it only works for a
        // positive speed, so a respawn during -30 may draw 0 and freeze the lane.
        std::int32_t interval = static_cast<std::int32_t>(scene_.random->Random(kLaneIntervalRange));
        if (interval < state_.Velocidade) {
            interval = state_.Velocidade + 1;
        }
        timer.SetInterval(static_cast<std::uint32_t>(interval));
    }

    // Collision, judged on the position before this tick's move.
    if (carro.Top() >= kCollisionTop && carro.Top() <= kCollisionBottom && scene_.Piloto->Left() == row.position &&
        carro.Visible()) {
        timer.SetEnabled(false);
        carro.CopyPictureFrom(picture(row.crashed));
        scene_.Piloto->CopyPictureFrom(picture(CarTemplate::BatidoVerde));
        state_.Velocidade = kCrashVelocidade;
    }

    carro.SetTop(addSaturated(carro.Top(), state_.Velocidade));
}

void Race::SomarPontos()
{
    if (!allLanesRunning()) {
        return;
    }
    if (const auto gear = gearFor(state_.Velocidade)) {
        state_.Pontuacao = addSaturated(state_.Pontuacao, gear->points);
    }
    scene_.Label1->SetCaption(scoreCaption(state_.Pontuacao));
}

} // namespace race
