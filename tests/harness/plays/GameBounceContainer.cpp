// SPDX-License-Identifier: MIT
// BOUNCE: one tap starts the flight; then no more taps, so the ball drops off the bottom of the screen.
#include "modes/GameBounceContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(42) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { harness::tap(h, {320, 568}); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 5 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.keepAlive = [](Container* field) {
        harness::ghostBalls(field);
        // The ghost still falls: hold it at its starting height.
        if (b2Body* body = field && field->getBall() ? field->getBall()->getBody() : nullptr) {
            body->SetTransform(b2Vec2(body->GetPosition().x, 700 / PTM_RATIO), body->GetAngle());
            body->SetLinearVelocity(b2Vec2(0, 0));
        }
    };
    return play;
}
