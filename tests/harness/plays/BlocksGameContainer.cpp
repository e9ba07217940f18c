// SPDX-License-Identifier: MIT
// 2BLOCKS: wait out the countdown; never tap, so the first block in either lane ends the run.
#include "modes/BlocksGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(15) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.75f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 20 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<BlocksGameContainer>(50000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
