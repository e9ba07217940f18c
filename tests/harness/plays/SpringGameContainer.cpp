// SPDX-License-Identifier: MIT
// SPRING: wait out the countdown; hop the moment each hop ends, wherever the next gap is, until a bar
// meets the ball.
#include "modes/SpringGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(20) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(4.4f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 40 * 60 && !h.container()->isGameOver(); ++i) harness::tap(h, {320, 600});
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
