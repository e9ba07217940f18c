// SPDX-License-Identifier: MIT
// FLAPPY: one tap starts the flight; then no more taps, so the ball drops off the bottom of the screen.
#include "modes/FlapGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(41) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { harness::tap(h, {320, 568}); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 5 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<FlapGameContainer>(20000);
    play.keepAlive = [](Container* field) {
        harness::ghostBalls(field);
        // The ghost still falls: hold it in the middle of the screen.
        if (b2Body* body = field && field->getBall() ? field->getBall()->getBody() : nullptr) {
            body->SetTransform(b2Vec2(body->GetPosition().x, 568 / PTM_RATIO), body->GetAngle());
            body->SetLinearVelocity(b2Vec2(0, 0));
        }
    };
    return play;
}
