// SPDX-License-Identifier: MIT
// WHEEL: the first tap sets the arrow turning; a tap while it still points up (never the first target)
// ends the game.
#include "modes/WheelGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(21) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.runSeconds(WheelGameContainer::kReadyDelay + 0.05f);
        harness::tap(h, {320, 300});
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.step(4);
        harness::tap(h, {320, 300});
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* w = dynamic_cast<WheelGameContainer*>(field)) w->setScoreDistance(top ? 4000.0f : 0.0f);
    };
    play.keepAlive = [](Container* field) {
        if (auto* w = dynamic_cast<WheelGameContainer*>(field)) w->forgetTargetEntered();
    };
    return play;
}
