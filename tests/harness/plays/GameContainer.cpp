// SPDX-License-Identifier: MIT
// FOLLOW: take the ball; drag it into the left wall.
#include "lines/GameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(0) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({320, 300});
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchBegin({320, 300});
        h.step();
        h.drag({320, 300}, {4, 300}, 8);
        h.touchEnd({4, 300});
        h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* follow = dynamic_cast<GameContainer*>(field)) follow->setDistance(top ? 120000.0f : 0.0f);
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
