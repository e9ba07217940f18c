// SPDX-License-Identifier: MIT
// WALL: wait out the countdown; never jump, so the first spike or gap on the ball's side ends the run.
#include "modes/WallGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(32) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(4.55f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 20 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<WallGameContainer>(50000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
