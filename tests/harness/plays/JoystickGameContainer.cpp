// SPDX-License-Identifier: MIT
// JOYSTICK: touch the stick; push it left until the ball meets the frame.
#include "modes/JoystickGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(3) {
    harness::ModePlay play;
    play.startPlay = harness::touchToStart({320, 250});
    play.causeMiss = harness::dragToMiss({320, 250}, {220, 250}, 5, 180);
    play.setSpeed = harness::distanceSpeed<JoystickGameContainer>(220000);
    play.keepAlive = harness::ghostBalls;
    return play;
}
