// SPDX-License-Identifier: MIT
// JOYSTICK: touch the stick; push it left until the ball meets the frame.
#include "modes/JoystickGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(3) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({320, 250});
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchBegin({320, 250});
        h.step();
        h.drag({320, 250}, {220, 250}, 5);
        h.runSeconds(3);
        h.touchEnd({220, 250});
        h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* j = dynamic_cast<JoystickGameContainer*>(field)) j->setDistance(top ? 220000.0f : 0.0f);
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
