// SPDX-License-Identifier: MIT
// BEAT: kick the ball once; then leave it, so it drops to the bottom.
#include "modes/BeatGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(37) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { harness::tap(h, {320, 400}); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 8 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.keepAlive = [](Container* field) {
        // Held where it hangs at the start, so it never drops.
        if (b2Body* body = field && field->getBall() ? field->getBall()->getBody() : nullptr) {
            body->SetTransform(b2Vec2(320 / PTM_RATIO, 400 / PTM_RATIO), body->GetAngle());
            body->SetLinearVelocity(b2Vec2(0, 0));
        }
    };
    return play;
}
