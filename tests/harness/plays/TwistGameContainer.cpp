// SPDX-License-Identifier: MIT
// TWIST: wait out the countdown; never swap, so the first row that is not in the tiles' order ends the run.
#include <cmath>

#include "harness/ModePlays.h"
#include "modes/TwistGameContainer.h"

namespace {
void untilPlaying(harness::ModeHarness& h) {
    for (int i = 0; i < 600 && !h.container()->isPlaying(); ++i) h.step();
}

// Every falling shape takes the symbol of the tile below it, so each one scores.
void matchEveryShape(Container* field) {
    auto* twist = dynamic_cast<TwistGameContainer*>(field);
    if (!twist) return;
    for (const auto& child : twist->getChildren()) {
        auto* shape = dynamic_cast<LineMatchSprite*>(child.get());
        if (!shape || shape->isTile()) continue;
        for (int slot = 0; slot < TwistGameContainer::kSlots; ++slot)
            if (LineMatchSprite* tile = twist->getTile(slot);
                tile && std::abs(tile->getPositionX() - shape->getPositionX()) < 1)
                shape->mType = tile->getType();
    }
}
}  // namespace

OS_MODE_PLAY(31) {
    harness::ModePlay play;
    play.startPlay = untilPlaying;
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 120 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* t = dynamic_cast<TwistGameContainer*>(field)) t->setScoreDistance(top ? 977 * 32.0f : 0.0f);
    };
    play.keepAlive = matchEveryShape;
    return play;
}
