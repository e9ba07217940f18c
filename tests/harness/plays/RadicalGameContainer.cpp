// SPDX-License-Identifier: MIT
// RADICAL: wait out the countdown; never hold, so the first bar whose opening is not at the middle
// ends the run.
#include "modes/RadicalGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(18) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.25f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 20 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<RadicalGameContainer>(40000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
