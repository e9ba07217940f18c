// SPDX-License-Identifier: MIT
// PANEL: touch the panel; slide the finger to the left edge, which puts the ball into the frame.
#include "modes/PanelGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(2) {
    harness::ModePlay play;
    play.startPlay = harness::touchToStart({320, 250});
    play.causeMiss = harness::dragToMiss({320, 250}, {2, 250}, 6, 2);
    play.setSpeed = harness::distanceSpeed<PanelGameContainer>(230000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
