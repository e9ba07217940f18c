// SPDX-License-Identifier: MIT
// SMASH: wait out the countdown; tap nothing, so the first brick to come down reaches its ball.
#include "modes/SmashGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(14) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.75f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 10 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<SmashGameContainer>(60000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
