#include "race/race.h"
#include "race/saturating.h"

#include <algorithm>

namespace race {
namespace {

bool isLapMark(std::int32_t percurso)
{
    return std::find(kLapMarks.begin(), kLapMarks.end(), percurso) != kLapMarks.end();
}

} // namespace

void Race::Timer8Timer()
{
    // The finish looks at the count before this tick's increment: the trophy shows one tick after
    // the tenth lap. The rest of the tick still runs.
    if (state_.Percurso == kRaceLength) {
        scene_.Timer8->SetEnabled(false);
        scene_.Trofel->SetVisible(true);
        scene_.Largada->SetTop(kStartLineRestTop);
        state_.Velocidade = kCrashVelocidade;
    }
    if (scene_.Pista1->Top() >= kStripeWrapLine) {
        scene_.Pista1->SetTop(kStripeRestartTop);
    }
    // A crash stops the track at its next tick; this tick still runs to its end.
    if (!allLanesRunning()) {
        scene_.Timer8->SetEnabled(false);
    }
    const std::int32_t step = addSaturated(state_.Velocidade, state_.Velocidade);
    scene_.Pista1->SetTop(addSaturated(scene_.Pista1->Top(), step));
    state_.Percurso = addSaturated(state_.Percurso, 1);
    if (scene_.Largada->Top() >= kStartLineHideLine) {
        scene_.Largada->SetVisible(false);
    }
    if (isLapMark(state_.Percurso)) {
        scene_.Largada->SetTop(0);
        scene_.Largada->SetVisible(true);
        state_.Voltas = addSaturated(state_.Voltas, 1);
        scene_.VoltasCompletas->SetCaption(lapsCaption(state_.Voltas));
    }
    scene_.Largada->SetTop(addSaturated(scene_.Largada->Top(), step));
    scene_.Gauge1->SetProgress(state_.Percurso);
}

} // namespace race
