// SPDX-License-Identifier: MIT
// JOIN: a touch on empty space starts the fall; the first dot, never joined, reaches the bottom.
#include "modes/JoinGameContainer.h"
#include "harness/ModePlays.h"

namespace {
// Every dot counts as joined, so none can end the run at the bottom.
void joinEveryDot(Container* field) {
    if (!field->getWorld()) return;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (engine::Node* node = nodeForBody(b); node && node->getTag() == kTagJoinDot)
            node->setTag(kTagJoined);
}
}  // namespace

OS_MODE_PLAY(39) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { harness::tap(h, {320, 40}); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 60 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = harness::distanceSpeed<JoinGameContainer>(60000);
    play.keepAlive = joinEveryDot;
    return play;
}
