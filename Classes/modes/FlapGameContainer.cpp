// SPDX-License-Identifier: MIT
#include "modes/FlapGameContainer.h"

#include <vector>

#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kRowY = 568;
}  // namespace

void FlapGameContainer::layOut() {
    // Must come first: it switches gravity off, so the ball added below hangs still until the
    // first tap.
    FlightContainer::layOut();
    mDistance = 0;
    addFlyingBall({kBallX, getContentSize().height / 2}, 100);
    // With no newest obstacle the row starts over at the right edge less kFirstGap.
    mLines.clear();
    // Two screens of obstacles stand ready, so the first ones are in place before the first tap.
    while (LineFlappy* newest = createRandomObstacles())
        if (newest->getPositionX() >= 2 * fieldWidth()) break;
}

// On a field 640 wide the first obstacle stands at 590. If its getContentHeight() is 100, the next
// stands at 590 + 100 + 450 = 1140.
LineFlappy* FlapGameContainer::createRandomObstacles() {
    float x = fieldWidth() - kFirstGap;
    if (LineFlappy* newest = newestLine<LineFlappy>())
        x = newest->getContentHeight() + newest->getPositionX() + kObstacleGap;
    static const ElementsType kKinds[] = {LineFlappy::kPipes, LineFlappy::kSlidingPipes, LineFlappy::kBlocks,
                                          LineFlappy::kWheel};
    Ptr<LineFlappy> obstacle = LineFlappy::createLine(this, kKinds[getRandomCount(4)], mWorld, {x, kRowY});
    // mLines still holds the previous obstacle here, so tick() will ask again on the next frame.
    if (!obstacle) return nullptr;
    obstacle->setColor(getCurrentStyleColor());
    mLines.clear();
    mLines.emplace_back(obstacle.get());
    return obstacle;
}

void FlapGameContainer::tick(float dt) {
    const float d = kSpeed.at(mDistance) * dt;
    std::vector<Ptr<GamePhysicsCCSprite>> passed;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
        if (!sprite || sprite->getTag() == kTagContainerBg) continue;
        if (sprite->getTag() == kTagBall) {
            // The ball only rises and falls: its body keeps the height and the fixed x.
            const b2Vec2 p = body->GetPosition();
            sprite->setPositionY(p.y * PTM_RATIO);
            // Pins the body to the sprite's x, which this loop leaves alone, so a sideways push
            // from a contact cannot carry the ball along.
            body->SetTransform(b2Vec2(sprite->getPositionX() / PTM_RATIO, p.y), body->GetAngle());
            if (isOffScreen(sprite->getPositionY())) showGameOver(sprite);
            continue;
        }
        // Once the game is over the obstacles stand still, while the ball above is still followed.
        if (isGameOver()) continue;
        // slide() gets the first chance to move the sprite; only when it returns false is the
        // plain shift by d applied.
        if (!LineFlappy::slide(sprite, dt, -d))
            sprite->setPositionAndRotationFromSprite(sprite->getPosition() - Vec2(d, 0),
                                                     sprite->getRotation());
        // Gone once its right edge is past x 0: a sprite 80 wide is collected below -40.
        if (sprite->getPositionX() < -sprite->getContentSize().width / 2) passed.emplace_back(sprite);
    }

    mWorld->Step(dt, 8, 8);
    // Contacts are read after the step, which has just updated them for the new positions. The
    // check avoids ending a game twice when the ball has already left the screen.
    if (!isGameOver())
        if (GamePhysicsCCSprite* ball = findBallContact()) showGameOver(ball);

    reportScore(static_cast<int>(d));
    mDistance += d;

    LineFlappy* newest = newestLine<LineFlappy>();
    if (newest && newest->getPositionX() < fieldWidth()) createRandomObstacles();
    for (auto& sprite : passed) sprite->destroyBrick();
}
