// SPDX-License-Identifier: MIT
#pragma once
// One tile of PIANO TILE: a tinted, scaled plain rectangle that knows its place in the stack.
#include "playfield/GamePhysicsCCSprite.h"

class LinePianoTileSprite : public GamePhysicsCCSprite {
  public:
    // The tile numbered `index` (0 for a game's first) at `position`; null when its picture is missing.
    static engine::Ptr<LinePianoTileSprite> createWithType(engine::Vec2 position, int index);

    int mIndex = 0;
    bool mTapped = false;
    engine::Color3B mTint;  // the random colour it was dealt

  protected:
    LinePianoTileSprite() = default;
};
