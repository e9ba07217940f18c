// SPDX-License-Identifier: MIT
// FALL: wait out the countdown; never tilt, so a bar carries the ball off the top.
#include "modes/FallGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(35) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        for (int i = 0; i < 6 * 60 && !h.container()->isPlaying(); ++i) h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 30 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* fall = dynamic_cast<FallGameContainer*>(field)) fall->setTotal(top ? 20000.0f : 0.0f);
    };
    play.keepAlive = [](Container* field) {
        // The ball meets nothing and hangs in the middle, so no bar can carry it off.
        harness::ghostBalls(field);
        if (b2Body* body = field && field->getBall() ? field->getBall()->getBody() : nullptr) {
            body->SetTransform(b2Vec2(320 / PTM_RATIO, 568 / PTM_RATIO), body->GetAngle());
            body->SetLinearVelocity(b2Vec2(0, 0));
        }
    };
    return play;
}
