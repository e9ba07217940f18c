// SPDX-License-Identifier: MIT
// UP: wait out the countdown; climb a floor now and then and never hop, so an obstacle meets the ball.
#include "modes/UpGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(16) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.25f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int round = 0; round < 10 && !h.container()->isGameOver(); ++round) {
            h.touchBegin({320, 568});
            h.step(18);  // 0.3 s: a climb
            h.touchEnd({320, 568});
            for (int i = 0; i < 3 * 60 && !h.container()->isGameOver(); ++i) h.step();
        }
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
