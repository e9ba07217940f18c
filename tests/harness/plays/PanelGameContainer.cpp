// SPDX-License-Identifier: MIT
// PANEL: touch the panel; slide the finger to the left edge, which puts the ball into the frame.
#include "modes/PanelGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(2) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({320, 250});
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchBegin({320, 250});
        h.step();
        h.drag({320, 250}, {2, 250}, 6);
        h.step(2);
        h.touchEnd({2, 250});
        h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* p = dynamic_cast<PanelGameContainer*>(field)) p->setDistance(top ? 230000.0f : 0.0f);
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
