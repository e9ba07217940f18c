// SPDX-License-Identifier: MIT
// DUALLINE: one finger on each ball; drag the left ball into its track's left wall.
#include "modes/DualLineGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(23) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({160, 300}, 0);
        h.touchBegin({480, 300}, 1);
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchBegin({160, 300}, 0);
        h.touchBegin({480, 300}, 1);
        h.step();
        h.drag({160, 300}, {4, 300}, 8, 0);
        h.touchEnd({4, 300}, 0);
        h.touchEnd({480, 300}, 1);
        h.step();
    };
    play.setSpeed = harness::distanceSpeed<DualLineGameContainer>(1.2e6f);
    play.keepAlive = harness::ghostBalls;
    return play;
}
