// SPDX-License-Identifier: MIT
// ZIGZAG: wait out the countdown; never tap, so the ball runs into a bar within a few seconds.
#include "modes/ZigZagGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(5) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.85f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 30 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<ZigZagGameContainer>(60000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
