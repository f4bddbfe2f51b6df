/*
 * Reads the race's phase from the lane timers' Enabled flags and resets the scene for a new race.
 * The reset leaves the race waiting, and the next key press starts it.
 */
#include "race/race.h"

namespace race {

bool Race::allLanesRunning() const
{
    for (const platform::TTimer* timer : scene_.LaneTimer) {
        if (!timer->Enabled()) {
            return false;
        }
    }
    return true;
}

// Not the opposite of allLanesRunning(): with some timers enabled and others not, both return
// false.
bool Race::allLanesStopped() const
{
    for (const platform::TTimer* timer : scene_.LaneTimer) {
        if (timer->Enabled()) {
            return false;
        }
    }
    return true;
}

// Puts the scene back to its starting state. Leaves alone the player's lane, the stripe's
// position, every timer's interval and the check box.
void Race::Label3Click()
{
    for (int lane = 0; lane < kLaneCount; ++lane) {
        scene_.Carro[lane]->CopyPictureFrom(picture(kLanes[lane].intact));
    }
    scene_.Piloto->CopyPictureFrom(picture(CarTemplate::BomVerde));
    for (platform::TImage* carro : scene_.Carro) {
        carro->SetTop(0);
    }
    for (platform::TImage* carro : scene_.Carro) {
        carro->SetVisible(true);
    }
    for (platform::TTimer* timer : scene_.LaneTimer) {
        // This makes allLanesStopped() true, so FormKeyPress() treats the next key as the start
        // and not as steering.
        timer->SetEnabled(false);
    }
    scene_.Timer8->SetEnabled(false);
    // Speed, score, laps and track ticks must change together with their captions and the gauge,
    // because RaceInvariants compares them after the handler.
    state_.Velocidade = kFirstGearVelocidade;
    state_.Pontuacao = 0;
    scene_.Label1->SetCaption(scoreCaption(0));
    scene_.Label2->SetCaption(gearCaption(kGears.front()));
    scene_.VoltasCompletas->SetCaption(lapsCaption(0));
    scene_.Largada->SetTop(kStartLineRestTop);
    state_.Percurso = 0;
    scene_.Largada->SetVisible(true);
    scene_.Trofel->SetVisible(false);
    state_.Voltas = 0;
    scene_.Gauge1->SetProgress(0);
    scene_.random->Randomize();
}

} // namespace race
