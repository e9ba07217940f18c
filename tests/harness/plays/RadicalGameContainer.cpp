// SPDX-License-Identifier: MIT
// RADICAL: wait out the countdown; never hold, so the first bar whose opening is not at the middle
// ends the run.
#include "modes/RadicalGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(18) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.25f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 20 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* radical = dynamic_cast<RadicalGameContainer*>(field))
            radical->setDistance(top ? 40000.0f : 0.0f);
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
