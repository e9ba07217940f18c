// SPDX-License-Identifier: MIT
#include "modes/ObstacleStreamContainer.h"

#include <vector>

#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"
#include "playfield/MyContactListener.h"

using engine::Ptr;
using engine::Vec2;

GamePhysicsCCSprite* ObstacleStreamContainer::newestObstacle() const {
    return newestLine<GamePhysicsCCSprite>();
}

GamePhysicsCCSprite* ObstacleStreamContainer::addObstacle(const std::string& name, Vec2 position, float scale,
                                                          int z) {
    // Both the picture and the body shape come from the same name, so a name without its picture
    // gives null here, before anything is added to the world or the scene.
    auto obstacle = GamePhysicsCCSprite::createWithType(position, name + ".png", name);
    if (!obstacle) return nullptr;
    obstacle->addBodyToWorld(mWorld);
    obstacle->setScale(scale);
    addChild(obstacle, z);
    obstacle->setColor(getCurrentStyleColor());
    // mLines holds just the newest obstacle. The earlier ones stay reachable through the world's
    // body list, which is what scroll() walks.
    mLines.clear();
    mLines.emplace_back(obstacle.get());
    return obstacle;
}

void ObstacleStreamContainer::spinApart(GamePhysicsCCSprite* first, GamePhysicsCCSprite* second) {
    const float turn = getRandomCount(2) == 0 ? 360.0f : -360.0f;
    for (GamePhysicsCCSprite* ball : {first, second}) {
        // Dropping the running actions first keeps a second call from adding another spin on top
        // of the old one.
        ball->stopAllActions();
        ball->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(3.0f, ball == first ? turn : -turn)));
    }
}

void ObstacleStreamContainer::buildAhead() {
    // The loop below uses newestObstacle() without a null check, so the first obstacle must exist
    // before it starts. It ends only because each new obstacle stands higher than the last.
    if (!createRandomSprite()) return;
    while (newestObstacle()->getPositionY() < kBuildAheadY)
        if (!createRandomSprite()) break;
}

float ObstacleStreamContainer::newestTop(float none) const {
    GamePhysicsCCSprite* newest = newestObstacle();
    return newest ? newest->getPositionY() + newest->getBoundingBox().size.height / 2 : none;
}

float ObstacleStreamContainer::scroll(float dt) {
    if (!mWorld) return 0;
    // Taken once, from the distance before this frame, so the obstacles, the score and mDistance
    // all use the same step.
    const float step = currentSpeed() * dt;
    moveBalls(dt);

    // Passed obstacles are only collected here. Destroying them waits until the body list has been
    // walked and the contacts, which refer to their fixtures, have been read.
    std::vector<Ptr<GamePhysicsCCSprite>> passed;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
        if (!sprite) continue;
        const int tag = sprite->getTag();
        if (tag == kTagContainerBg || tag == kTagBall) {
            // The frame and the balls do not scroll. Setting their own position again brings the
            // body to where an action or moveBalls() has put the sprite.
            sprite->setPositionAndRotationFromSprite(sprite->getPosition(), sprite->getRotation());
            continue;
        }
        sprite->setPositionAndRotationFromSprite(sprite->getPosition() - Vec2(0, step),
                                                 sprite->getRotation());
        // Gone once wholly below the screen, as drawn (a scaled obstacle reaches further than its frame).
        if (sprite->getPositionY() < -sprite->getBoundingBox().size.height) passed.emplace_back(sprite);
    }

    mWorld->Step(dt, 8, 8);

    // Balls touching each other, or the frame that only walls the field, are no miss.
    const auto misses = [this](engine::Node* other) {
        return other->getTag() != kTagBall && (other->getTag() != kTagContainerBg || mFrameEndsRun);
    };
    if (auto* ball = dynamic_cast<engine::Sprite*>(firstContactWithTag(mContactListener, kTagBall, misses)))
        showGameOver(ball);

    // The score takes whole points while mDistance keeps the fraction: a step of 3.5 reports 3 and
    // adds 3.5.
    reportScore(static_cast<int>(step));
    mDistance += step;

    for (auto& sprite : passed) sprite->destroyBrick();

    GamePhysicsCCSprite* newest = newestObstacle();
    if (newest && newest->getPositionY() < kSpawnBelowY) createRandomSprite();
    return step;
}
