// SPDX-License-Identifier: MIT
// DASH: wait out the countdown; never press, so the ball sinks out of the screen (or meets a segment).
#include "modes/DashGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(7) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.85f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 10 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<DashGameContainer>(60000);
    play.keepAlive = [](Container* field) {
        harness::ghostBalls(field);
        if (GamePhysicsCCSprite* ball = field->getBall()) ball->setPositionY(300);  // never sinks out
    };
    return play;
}
