// SPDX-License-Identifier: MIT
// BALL VS BLOCK: a tap starts the climb; the chain goes straight up into the blocks until it is spent.
#include "modes/BVBGameContainer.h"
#include "harness/ModePlays.h"

namespace {
// Blocks and dividers stop meeting the head; food is still eaten, so the chain only grows.
void ghostBlocks(Container* field) {
    if (!field->getWorld()) return;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* piece = dynamic_cast<LineBVBSprite*>(nodeForBody(b));
            piece && !LineBVBSprite::isFood(piece->getTag()))
            harness::ghost(b);
}
}  // namespace

OS_MODE_PLAY(38) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { harness::tap(h, {320, 300}); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 120 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        auto* bvb = dynamic_cast<BVBGameContainer*>(field);
        if (!bvb || !top) return;
        bvb->setProgress(1000);
        bvb->addBallT2Last(120);  // a long chain, as a long run grows it
    };
    play.keepAlive = ghostBlocks;
    return play;
}
