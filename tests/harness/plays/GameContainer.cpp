// SPDX-License-Identifier: MIT
// FOLLOW: take the ball; drag it into the left wall.
#include "lines/GameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(0) {
    harness::ModePlay play;
    play.startPlay = harness::touchToStart({320, 300});
    play.causeMiss = harness::dragToMiss({320, 300}, {4, 300}, 8);
    play.setSpeed = harness::distanceSpeed<GameContainer>(120000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
