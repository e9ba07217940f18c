// SPDX-License-Identifier: MIT
// SPLIT: wait out the countdown and tap to start the track; keep the balls joined until a piece in the
// middle meets them.
#include "modes/SplitGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(9) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.runSeconds(2.55f);
        harness::tap(h, {320, 600});
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 10 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<SplitGameContainer>(60000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
