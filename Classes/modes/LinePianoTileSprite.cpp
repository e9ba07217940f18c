// SPDX-License-Identifier: MIT
#include "modes/LinePianoTileSprite.h"

// Loads the tile's picture, outline and stack number; tint, scale and body are left to the caller.
engine::Ptr<LinePianoTileSprite> LinePianoTileSprite::createWithType(engine::Vec2 position, int index) {
    engine::Ptr<LinePianoTileSprite> tile(new LinePianoTileSprite());
    if (!tile->initWithType(position, "flap_3.png", "flap_3")) return nullptr;
    tile->mIndex = index;
    return tile;
}
