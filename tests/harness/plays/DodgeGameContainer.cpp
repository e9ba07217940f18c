// SPDX-License-Identifier: MIT
// DODGE: wait out the 0.3 s; never tap, so the first ball in a blocked column meets the barrier.
#include "modes/DodgeGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(6) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(0.35f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 30 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* d = dynamic_cast<DodgeGameContainer*>(field)) d->setTotal(top ? 51000.0f : 0.0f);
    };
    play.keepAlive = [](Container* field) {
        if (auto* d = dynamic_cast<DodgeGameContainer*>(field); d && d->getBarrier())
            harness::ghost(d->getBarrier()->getBody());
    };
    return play;
}
