// SPDX-License-Identifier: MIT
// GRAVITY: wait out the countdown; tilt hard right into the frame.
#include "modes/GravityGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(1) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.85f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.tilt(0.8);
        h.runSeconds(2);
        h.tilt(0);
        h.step();
    };
    play.setSpeed = harness::distanceSpeed<GravityGameContainer>(220000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
