// SPDX-License-Identifier: MIT
// TUNNEL: wait out the countdown; never hold, so the first obstacle on the floor ends the run.
#include "modes/TunnelGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(30) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        for (int i = 0; i < 6 * 60 && !h.container()->isPlaying(); ++i) h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 20 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<TunnelGameContainer>(30000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
