// SPDX-License-Identifier: MIT
// FLY: wait out the countdown; launch again whenever the ball circles, until a flight leaves the screen
// or meets the frame.
#include "modes/FlyGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(33) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.45f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 30 * 60 && !h.container()->isGameOver(); ++i) {
            auto* fly = h.playfield<FlyGameContainer>();
            if (fly && !fly->isFlying()) {
                h.step(7);  // a little way round first, so launches point different ways
                harness::tap(h, {320, 600});
            } else {
                h.step();
            }
        }
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* fly = dynamic_cast<FlyGameContainer*>(field)) fly->setClimbed(top ? 100000.0f : 0.0f);
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
