// SPDX-License-Identifier: MIT
// PIANO TILE: tap the START tile; then tap the empty ground beside the next tile.
#include "modes/PianoTileGameContainer.h"
#include "harness/ModePlays.h"

namespace {
PianoTileGameContainer* piano(harness::ModeHarness& h) {
    return h.playfield<PianoTileGameContainer>();
}

// Where the next tile stands on the screen, or the column next to it.
engine::Vec2 nextTileAt(harness::ModeHarness& h, bool beside) {
    PianoTileGameContainer* field = piano(h);
    LinePianoTileSprite* tile = field ? field->nextTile() : nullptr;
    if (!tile) return {320, 426};
    engine::Vec2 at = tile->getPosition();
    if (beside) {
        const float w = field->tileWidth();
        at.x = at.x + w < field->getContentSize().width ? at.x + w : at.x - w;
    }
    return field->convertToWorldSpace(at);
}
}  // namespace

OS_MODE_PLAY(43) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { harness::tap(h, nextTileAt(h, false)); };
    play.causeMiss = [](harness::ModeHarness& h) { harness::tap(h, nextTileAt(h, true)); };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* p = dynamic_cast<PianoTileGameContainer*>(field)) p->setHitCount(top ? 600.0f : 0.0f);
    };
    // Every tile counts as tapped, so none that leaves the bottom ends the run: eight or so a frame.
    play.keepAlive = [](Container* field) {
        b2World* world = field ? field->getWorld() : nullptr;
        for (b2Body* b = world ? world->GetBodyList() : nullptr; b; b = b->GetNext())
            if (auto* tile = dynamic_cast<LinePianoTileSprite*>(nodeForBody(b))) tile->mTapped = true;
    };
    return play;
}
