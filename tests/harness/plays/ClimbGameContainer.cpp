// SPDX-License-Identifier: MIT
// CLIMB: wait out the countdown; one tap turns gravity on, then the ball falls out of the bottom.
#include "modes/ClimbGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(8) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.25f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        harness::tap(h, {320, 568});
        for (int i = 0; i < 5 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    // The field is the same at any height: one bar in the world at a time above the ball.
    play.keepAlive = [](Container* field) {
        harness::ghostBalls(field);
        GamePhysicsCCSprite* ball = field->getBall();
        // A tap whenever the ball sinks below its start, so it climbs for ever.
        if (ball && ball->getBody() && ball->getPositionY() < ClimbGameContainer::kStartY) {
            field->getWorld()->SetGravity(b2Vec2(0, ClimbGameContainer::kGravity));
            ball->getBody()->SetLinearVelocity(b2Vec2(0, ClimbGameContainer::kKickSpeed));
        }
    };
    return play;
}
