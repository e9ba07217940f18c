// SPDX-License-Identifier: MIT
// FLOORS: wait out the countdown; never jump, so the ball rolls into the obstacle of its first floor.
#include "modes/FloorsGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(27) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.25f); };
    play.causeMiss = [](harness::ModeHarness& h) { h.runSeconds(2); };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* floors = dynamic_cast<FloorsGameContainer*>(field)) floors->setScore(top ? 50.0f : 0.0f);
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
