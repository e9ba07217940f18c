// SPDX-License-Identifier: MIT
#include "modes/MatchFieldContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kFirstShapeY = 1136;
constexpr float kBuildAheadY = 2272;
constexpr int kGuard = 64;  // a shape missing its picture must not keep the layout looping
}  // namespace

MatchFieldContainer::MatchFieldContainer() {
    // The first shape to touch a tile decides the frame: the same symbol scores, another ends the run.
    onMeeting(kTagMatchShape, kTagMatchTile, [this](engine::Node* shape, engine::Node* tile) {
        return landing(static_cast<LineMatchSprite*>(shape), static_cast<LineMatchSprite*>(tile));
    });
}

bool MatchFieldContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void MatchFieldContainer::layOut() {
    mScoreDistance = 0;
    mLines.clear();
    // The tiles are dynamic bodies, and any gravity would pull them off their row during a step.
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));
    createContainerBg();
}

void MatchFieldContainer::fillAhead() {
    for (int i = 0; i < kGuard; ++i) {
        LineMatchSprite* shape = createRandomObstacles();
        // Stops as soon as the newest shape is high enough, or at once when none could be made.
        if (!shape || shape->getPositionY() >= kBuildAheadY) return;
    }
}

LineMatchSprite* MatchFieldContainer::addTile(Vec2 position, int type) {
    Ptr<LineMatchSprite> tile = LineMatchSprite::createWithType(position, type, true);
    if (!tile) return nullptr;
    tile->addBodyToWorld(mWorld);
    if (tile->getBody()) tile->getBody()->SetType(b2_dynamicBody);
    tile->setColor(getCurrentKillerColor());  // a tile made in play is coloured like the first row
    addChild(tile, 99);
    return tile.get();
}

LineMatchSprite* MatchFieldContainer::addShape(Vec2 position, int type) {
    Ptr<LineMatchSprite> shape = LineMatchSprite::createWithType(position, type, false);
    if (!shape) return nullptr;
    shape->addBodyToWorld(mWorld);
    addChild(shape, 101);
    return shape.get();
}

void MatchFieldContainer::tick(float dt) {
    mEnding = false;
    walkFrame(dt, fallSpeed(mScoreDistance) * dt);
}

void MatchFieldContainer::movePiece(GamePhysicsCCSprite* piece, float, float step) {
    const int tag = piece->getTag();
    if (tag == kTagContainerBg || tag == kTagMatchTile) {
        followSprite(piece);
        return;
    }
    piece->setPositionFromSprite(piece->getPosition() - Vec2(0, step));
    if (auto* shape = dynamic_cast<LineMatchSprite*>(piece)) afterFall(shape);
}

bool MatchFieldContainer::hasLeftField(const GamePhysicsCCSprite*) const {
    return false;  // a shape lands on the row or ends the run on its way past it
}

void MatchFieldContainer::endAfterTheFall() {
    mEnding = true;
}

Container::Meet MatchFieldContainer::landing(LineMatchSprite* shape, LineMatchSprite* tile) {
    if (mEnding) return Meet::Stop;
    if (shape->getType() == tile->getType()) {
        reportScore(32);
        mScoreDistance += 32;
        removePiece(shape);
        AudioManager::playEffect("sound/coin.mp3");
    } else {
        showGameOver(shape);
    }
    return Meet::Stop;
}

void MatchFieldContainer::afterContacts(float) {
    // Every shape falls in the frame one gets past the row; the run ends only then.
    if (mEnding) showGameOver(nullptr);
}

void MatchFieldContainer::refill() {
    LineMatchSprite* newest = newestShape();
    if (!isGameOver() && (!newest || newest->getPositionY() < kFirstShapeY)) createRandomObstacles();
}
