// SPDX-License-Identifier: MIT
#include "modes/MatchFieldContainer.h"

#include <utility>
#include <vector>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "playfield/MyContactListener.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kFirstShapeY = 1136;
constexpr float kBuildAheadY = 2272;
constexpr int kGuard = 64;  // a shape missing its picture must not keep the layout looping

// The first touching pair of a falling shape and a tile, in either order: the shape (the tile in `tile`).
LineMatchSprite* firstLanding(const MyContactListener* contacts, LineMatchSprite** tile) {
    if (!contacts) return nullptr;
    for (const MyContact& contact : contacts->getContacts()) {
        auto* a = dynamic_cast<LineMatchSprite*>(nodeForFixture(contact.fixtureA));
        auto* b = dynamic_cast<LineMatchSprite*>(nodeForFixture(contact.fixtureB));
        if (!a || !b) continue;
        if (a->getTag() == kTagMatchTile) std::swap(a, b);
        if (a->getTag() == kTagMatchShape && b->getTag() == kTagMatchTile) {
            *tile = b;
            return a;
        }
    }
    return nullptr;
}
}  // namespace

MatchFieldContainer::MatchFieldContainer() {
    // The prompt for two steps, then "2", "1", "GO!"; play 0.2 s after "GO!"; a retry counts twice as fast.
    mStart = PlayStart::countdown({.first = 1.0f, .retry = 0.5f, .go = 0.2f, .quiet = 1});
}

bool MatchFieldContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void MatchFieldContainer::layOut() {
    mScoreDistance = 0;
    mLines.clear();
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));
    createContainerBg();
}

void MatchFieldContainer::fillAhead() {
    for (int i = 0; i < kGuard; ++i) {
        LineMatchSprite* shape = createRandomObstacles();
        if (!shape || shape->getPositionY() >= kBuildAheadY) return;
    }
}

LineMatchSprite* MatchFieldContainer::addTile(Vec2 position, int type) {
    Ptr<LineMatchSprite> tile = LineMatchSprite::createWithType(position, type, true);
    if (!tile) return nullptr;
    tile->addBodyToWorld(mWorld);
    if (tile->getBody()) tile->getBody()->SetType(b2_dynamicBody);
    tile->setColor(getCurrentStyleColor());  // a tile made in play is coloured like the first row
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
    if (!mWorld) return;
    const float step = fallSpeed(mScoreDistance) * dt;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
        if (!sprite) continue;
        const int tag = sprite->getTag();
        if (tag == kTagContainerBg || tag == kTagMatchTile) {
            sprite->setPositionAndRotationFromSprite(sprite->getPosition(), sprite->getRotation());
            continue;
        }
        sprite->setPositionFromSprite(sprite->getPosition() - Vec2(0, step));
        if (auto* shape = dynamic_cast<LineMatchSprite*>(sprite)) afterFall(shape);
    }
    if (isGameOver()) return;
    mWorld->Step(dt, 8, 8);

    std::vector<Ptr<LineMatchSprite>> matched;
    LineMatchSprite* tile = nullptr;
    if (LineMatchSprite* shape = firstLanding(mContactListener, &tile)) {
        if (shape->getType() == tile->getType()) {
            reportScore(32);
            mScoreDistance += 32;
            matched.emplace_back(shape);
            AudioManager::playEffect("sound/coin.mp3");
        } else {
            showGameOver(shape);
        }
    }
    for (auto& shape : matched) shape->destroyBrick();

    LineMatchSprite* newest = newestShape();
    if (!isGameOver() && (!newest || newest->getPositionY() < kFirstShapeY)) createRandomObstacles();
}
