// SPDX-License-Identifier: MIT
// CATCH: wait the 0.3 s to play; never turn, so the first ball that is not red lands on the red arm.
#include "modes/CatchGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {
// A handful of falling balls: each is a pointer hop, and ghosting an already ghosted body costs nothing.
void ghostFallingBalls(Container* field) {
    if (!field || !field->getWorld()) return;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (engine::Node* node = nodeForBody(b); node && node->getTag() == kTagBall) harness::ghost(b);
}
}  // namespace

OS_MODE_PLAY(11) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.step(18); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 30 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* c = dynamic_cast<CatchGameContainer*>(field)) c->setTotal(top ? 26000.0f : 0.0f);
    };
    play.keepAlive = ghostFallingBalls;
    return play;
}
