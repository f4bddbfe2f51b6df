#include "race/race.h"

namespace race {

void Race::FormKeyPress(std::uint8_t Key)
{
    // While the race waits, any key starts it and does nothing else.
    if (allLanesStopped()) {
        scene_.random->Randomize();
        for (platform::TTimer* timer : scene_.LaneTimer) {
            timer->SetInterval(scene_.random->Random(kLaneIntervalRange));
        }
        for (platform::TTimer* timer : scene_.LaneTimer) {
            timer->SetEnabled(true);
        }
        scene_.Timer8->SetEnabled(true);
        state_.Velocidade = kFirstGearVelocidade;
        return;
    }
    if (Key == 'n' || Key == 'N') {
        Label3Click();
    }
    // After a crash (or the new race just made) the keys do nothing.
    if (!allLanesRunning()) {
        return;
    }
    if (scene_.Piloto->Left() > kLeftmostLane && Key == '4') {
        scene_.Piloto->SetLeft(scene_.Piloto->Left() - kLaneWidth);
    }
    if (scene_.Piloto->Left() < kRightmostLane && Key == '6') {
        scene_.Piloto->SetLeft(scene_.Piloto->Left() + kLaneWidth);
    }
    // Shifting down takes two steps off; the floor then brings 0 or less back to the first gear.
    if (state_.Velocidade <= kTopGearVelocidade - kShiftUp && Key == '8') {
        state_.Velocidade += kShiftUp;
    }
    if (state_.Velocidade >= kFirstGearVelocidade && Key == '5') {
        state_.Velocidade -= kShiftDown;
    }
    if (state_.Velocidade <= 0) {
        state_.Velocidade = kFirstGearVelocidade;
    }
    // The track's pace follows the speed; assigning the same interval keeps its countdown.
    scene_.Timer8->SetInterval(static_cast<std::uint32_t>(state_.Velocidade + kTrackPaceOffset));
    if (const auto gear = gearFor(state_.Velocidade)) {
        scene_.Label2->SetCaption(gearCaption(*gear));
    }
}

} // namespace race
