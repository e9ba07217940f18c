// SPDX-License-Identifier: MIT
#pragma once
// PIANO TILE, mode 43: four columns, one tile a row in an unbroken stack. Tap the tiles bottom to top;
// once the first tap has started it, the stack slides down ever faster. A tap on empty ground, or a tile
// that leaves the bottom untapped, ends the game. The first tile reads "START".
//
//   preview --onStartGame--> ready (still stack, START on the first tile) --first tap--> playing
//      playing --miss or a tile lost--> over --retry--> ready
#include "engine/label.h"
#include "modes/LinePianoTileSprite.h"
#include "playfield/Container.h"

enum PianoTileTag { kTagTile = 1018 };

class PianoTileGameContainer : public Container {
  public:
    PianoTileGameContainer() = default;
    bool init() override;
    // The base tints every piece with the style colour; the tiles then take back their own colours.
    void initGame() override;

    // Points per second after `hits` correct taps: 780 at the start, 1800 at most.
    static float speedForHits(float hits);

    // One tile above the newest one, in a random column; null when its picture is missing.
    virtual LinePianoTileSprite* createRandomObstacles();

    bool touchBegan(engine::Touch* touch) override;

    float tileWidth() const { return mTileW; }
    float tileHeight() const { return mTileH; }
    int getNextIndex() const { return mNextIndex; }
    float getHitCount() const { return mHitCount; }
    void setHitCount(float hits) { mHitCount = hits; }  // lets a benchmark start at top speed
    // The tile that must be tapped next, or null.
    LinePianoTileSprite* nextTile() const;
    engine::Label* getStartLabel() const { return mStartLabel.get(); }

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* piece) const override;
    void afterContacts(float step) override;
    void refill() override;
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override;
    void handleTap(engine::Vec2 location);
    void addErrorTile(engine::Vec2 location);

    float mTileW = 160, mTileH = 284;
    int mNextIndex = 0;
    float mHitCount = 0;
    LinePianoTileSprite* mLost = nullptr;  // the first untapped tile to leave in this frame
    engine::Ptr<engine::Label> mStartLabel;
};
