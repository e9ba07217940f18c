// SPDX-License-Identifier: MIT
// AVOID: take the ball; drag it into the left wall.
#include "modes/AvoidGameContainer.h"
#include "harness/ModePlays.h"

namespace {
// Circles have no bodies: moved far off to one side they can never reach the ball.
void keepCirclesAway(Container* field) {
    harness::ghostBalls(field);
    if (auto* avoid = dynamic_cast<AvoidGameContainer*>(field))
        for (const auto& circle : avoid->getCircles()) circle->setPositionX(-2000);
}
}  // namespace

OS_MODE_PLAY(4) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({320, 300});
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchBegin({320, 300});
        h.step();
        h.drag({320, 300}, {4, 300}, 8);
        h.touchEnd({4, 300});
        h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* a = dynamic_cast<AvoidGameContainer*>(field)) a->setDistance(top ? 120000.0f : 0.0f);
    };
    play.keepAlive = keepCirclesAway;
    return play;
}
