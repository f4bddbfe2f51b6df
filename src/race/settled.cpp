#include "race/race.h"

#include <algorithm>
#include <limits>

namespace race {

bool Race::settled() const
{
    if (scene_.Timer8->running() || state_.Velocidade > 0) {
        return false;
    }
    // A car above the collision zone that does not fall never reaches it nor the respawn line:
    // its tick neither crashes, scores, draws nor touches a timer.
    for (std::size_t lane = 0; lane < kLaneCount; ++lane) {
        if (scene_.LaneTimer[lane]->running() && scene_.Carro[lane]->Top() >= kCollisionTop) {
            return false;
        }
    }
    return true;
}

void Race::moveSettledLane(int lane, std::int64_t ticks)
{
    // Exactly what `ticks` calls of LaneTick do once settled(): addSaturated `ticks` times over.
    platform::TImage& carro = *scene_.Carro[static_cast<std::size_t>(lane)];
    const std::int64_t top = carro.Top() + static_cast<std::int64_t>(state_.Velocidade) * ticks;
    carro.SetTop(static_cast<std::int32_t>(std::max<std::int64_t>(top, std::numeric_limits<std::int32_t>::min())));
}

} // namespace race
