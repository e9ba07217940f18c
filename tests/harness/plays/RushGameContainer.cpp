// SPDX-License-Identifier: MIT
// RUSH: wait out the countdown; never touch, so the first block in the middle lane ends the run.
#include "modes/RushGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(13) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(5.35f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 10 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<RushGameContainer>(40000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
