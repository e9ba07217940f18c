// SPDX-License-Identifier: MIT
#include "modes/FlapGameContainer.h"

#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Keeps the ball at a fixed x while obstacles scroll left past it, which gives the impression of
// flight. layOut places the ball and a stock of obstacles, tick turns the distance covered into
// this frame's step, and movePiece applies that step to the obstacles but takes the ball's height
// from physics. afterContacts adds the step to the distance, which sets the speed of later frames,
// and refill adds obstacles on the right.
constexpr float kRowY = 568;
}  // namespace

void FlapGameContainer::layOut() {
    FlightContainer::layOut();
    mDistance = 0;
    addFlyingBall({kBallX, getContentSize().height / 2}, 100);
    mLines.clear();
    // Two screens of obstacles stand ready, so the first ones are in place before the first tap.
    while (LineFlappy* newest = createRandomObstacles())
        if (newest->getPositionX() >= 2 * fieldWidth()) break;
}

LineFlappy* FlapGameContainer::createRandomObstacles() {
    float x = fieldWidth() - kFirstGap;
    if (LineFlappy* newest = newestLine<LineFlappy>())
        x = newest->getContentHeight() + newest->getPositionX() + kObstacleGap;
    static const ElementsType kKinds[] = {LineFlappy::kPipes, LineFlappy::kSlidingPipes, LineFlappy::kBlocks,
                                          LineFlappy::kWheel};
    Ptr<LineFlappy> obstacle = LineFlappy::createLine(this, kKinds[getRandomCount(4)], mWorld, {x, kRowY});
    if (!obstacle) return nullptr;
    obstacle->setColor(getCurrentKillerColor());
    // Only the newest obstacle stays listed, as the reference for the next x.
    mLines.clear();
    mLines.emplace_back(obstacle.get());
    return obstacle;
}

void FlapGameContainer::tick(float dt) {
    walkFrame(dt, kSpeed.at(mDistance) * dt);
}

void FlapGameContainer::movePiece(GamePhysicsCCSprite* sprite, float dt, float step) {
    if (sprite->getTag() == kTagContainerBg) return;
    if (sprite->getTag() == kTagBall) {
        // The ball only rises and falls: its body keeps the height and the fixed x.
        b2Body* body = sprite->getBody();
        const b2Vec2 p = body->GetPosition();
        sprite->setPositionY(p.y * PTM_RATIO);
        // Puts the body back at the sprite's x, so a sideways push can't make the ball drift;
        // height and angle stay as physics left them.
        body->SetTransform(b2Vec2(sprite->getPositionX() / PTM_RATIO, p.y), body->GetAngle());
        if (isOffScreen(sprite->getPositionY())) showGameOver(sprite);
        return;
    }
    // The obstacles scroll left, the field's own way of coming down.
    if (!LineFlappy::slide(sprite, dt, -step))
        sprite->setPositionAndRotationFromSprite(sprite->getPosition() - Vec2(step, 0),
                                                 sprite->getRotation());
}

bool FlapGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    const int tag = sprite->getTag();
    // Half the width past the left edge: a piece 100 wide goes once its x is below -50.
    return tag != kTagContainerBg && tag != kTagBall &&
           sprite->getPositionX() < -sprite->getContentSize().width / 2;
}

void FlapGameContainer::afterContacts(float step) {
    // The reported score drops the fraction while the distance keeps it: a step of 7.6 reports 7
    // and adds 7.6.
    reportScore(static_cast<int>(step));
    mDistance += step;
}

void FlapGameContainer::refill() {
    LineFlappy* newest = newestLine<LineFlappy>();
    if (newest && newest->getPositionX() < fieldWidth()) createRandomObstacles();
}
