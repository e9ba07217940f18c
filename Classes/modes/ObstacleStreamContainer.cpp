// SPDX-License-Identifier: MIT
#include "modes/ObstacleStreamContainer.h"

#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

GamePhysicsCCSprite* ObstacleStreamContainer::newestObstacle() const {
    return newestLine<GamePhysicsCCSprite>();
}

// The obstacle becomes the newest only once it is built, so a missing picture leaves the stream's
// previous newest in place.
GamePhysicsCCSprite* ObstacleStreamContainer::addObstacle(const std::string& name, Vec2 position, float scale,
                                                          int z) {
    auto obstacle = GamePhysicsCCSprite::createWithType(position, name + ".png", name);
    if (!obstacle) return nullptr;
    obstacle->addBodyToWorld(mWorld);
    obstacle->setScale(scale);
    addChild(obstacle, z);
    obstacle->setColor(getCurrentKillerColor());
    // The list holds a single entry, the newest obstacle, which spacing and refilling read. Older
    // obstacles stay children until they are culled.
    mLines.clear();
    mLines.emplace_back(obstacle.get());
    return obstacle;
}

void ObstacleStreamContainer::spinApart(GamePhysicsCCSprite* first, GamePhysicsCCSprite* second) {
    // One draw sets both directions: with 360 the first ball turns +360 degrees every 3 seconds
    // and the second -360.
    const float turn = getRandomCount(2) == 0 ? 360.0f : -360.0f;
    for (GamePhysicsCCSprite* ball : {first, second}) {
        // Drops any earlier spin, which would otherwise add to the new one. It also ends every
        // other action on the ball.
        ball->stopAllActions();
        ball->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(3.0f, ball == first ? turn : -turn)));
    }
}

void ObstacleStreamContainer::buildAhead() {
    // The first obstacle must exist before the loop dereferences newestObstacle().
    if (!createRandomSprite()) return;
    // Ends only because each new obstacle stands higher than the last, so a mode's
    // createRandomSprite() must keep that order.
    while (newestObstacle()->getPositionY() < kBuildAheadY)
        if (!createRandomSprite()) break;
}

float ObstacleStreamContainer::newestTop(float none) const {
    GamePhysicsCCSprite* newest = newestObstacle();
    return newest ? newest->getPositionY() + newest->getBoundingBox().size.height / 2 : none;
}

ObstacleStreamContainer::ObstacleStreamContainer(SpeedCurve speed, bool frameEndsRun)
    : mSpeed(speed), mFrameEndsRun(frameEndsRun) {
    // Balls touching each other, or the frame that only walls the field, are no miss.
    ignoreMeeting(kTagBall, kTagBall);
    if (!mFrameEndsRun) ignoreMeeting(kTagBall, kTagContainerBg);
}

float ObstacleStreamContainer::scroll(float dt) {
    if (!mWorld) return 0;
    // The step uses the distance before this frame; afterContacts() adds to it later, so a gain in
    // speed shows from the next frame.
    const float step = currentSpeed() * dt;
    // The balls move first because movePiece() then brings their bodies to the sprites. The other
    // way round, contacts would be judged a frame late.
    moveBalls(dt);
    walkFrame(dt, step);
    return step;
}

void ObstacleStreamContainer::afterContacts(float step) {
    // The score takes whole points and the distance keeps the fraction: a step of 5.8 reports 5
    // and adds 5.8.
    reportScore(static_cast<int>(step));
    mDistance += step;
}

void ObstacleStreamContainer::movePiece(GamePhysicsCCSprite* sprite, float, float step) {
    const int tag = sprite->getTag();
    if (tag == kTagContainerBg || tag == kTagBall)
        followSprite(sprite);
    else
        scrollDown(sprite, step);
}

bool ObstacleStreamContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    const int tag = sprite->getTag();
    // Gone once wholly below the screen, as drawn (a scaled obstacle reaches further than its frame).
    return tag != kTagContainerBg && tag != kTagBall &&
           sprite->getPositionY() < -sprite->getBoundingBox().size.height;
}

void ObstacleStreamContainer::refill() {
    GamePhysicsCCSprite* newest = newestObstacle();
    // At most one obstacle comes in per frame, and none while the stream is empty.
    if (newest && newest->getPositionY() < kSpawnBelowY) createRandomSprite();
}
