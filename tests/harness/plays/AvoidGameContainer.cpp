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
    play.startPlay = harness::touchToStart({320, 300});
    play.causeMiss = harness::dragToMiss({320, 300}, {4, 300}, 8);
    play.setSpeed = harness::distanceSpeed<AvoidGameContainer>(120000);
    play.keepAlive = keepCirclesAway;
    return play;
}
