// SPDX-License-Identifier: MIT
// ZAGA: wait out the countdown; never tap, so the balls cross and slide apart into the frame.
#include "modes/ZagaGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(28) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.85f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 5 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<ZagaGameContainer>(200000);
    // Ghost balls meet nothing, not even the frame: hold them in the middle.
    play.keepAlive = [](Container* field) {
        harness::ghostBalls(field);
        if (auto* zaga = dynamic_cast<ZagaGameContainer*>(field); zaga && zaga->getSecondBall()) {
            zaga->getBall()->setPositionX(300);
            zaga->getSecondBall()->setPositionX(340);
        }
    };
    return play;
}
