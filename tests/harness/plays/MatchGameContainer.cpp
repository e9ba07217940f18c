// SPDX-License-Identifier: MIT
// MATCH: wait out the countdown; never turn the row, so the first shape over another symbol ends the run.
#include <cmath>

#include "harness/ModePlays.h"
#include "modes/MatchGameContainer.h"

namespace {
void untilPlaying(harness::ModeHarness& h) {
    for (int i = 0; i < 600 && !h.container()->isPlaying(); ++i) h.step();
}

// Every falling shape takes the symbol of the tile below it, so each one scores.
void matchEveryShape(Container* field) {
    auto* match = dynamic_cast<MatchGameContainer*>(field);
    if (!match) return;
    for (const auto& child : match->getChildren()) {
        auto* shape = dynamic_cast<LineMatchSprite*>(child.get());
        if (!shape || shape->isTile()) continue;
        for (int slot = 0; slot < 4; ++slot)
            if (LineMatchSprite* tile = match->getTile(slot);
                tile && std::abs(tile->getPositionX() - shape->getPositionX()) < 1)
                shape->mType = tile->getType();
    }
}
}  // namespace

OS_MODE_PLAY(19) {
    harness::ModePlay play;
    play.startPlay = untilPlaying;
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 60 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* m = dynamic_cast<MatchGameContainer*>(field)) m->setScoreDistance(top ? 782 * 32.0f : 0.0f);
    };
    play.keepAlive = matchEveryShape;
    return play;
}
