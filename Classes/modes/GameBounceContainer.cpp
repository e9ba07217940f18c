// SPDX-License-Identifier: MIT
#include "modes/GameBounceContainer.h"

#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

void GameBounceContainer::layOut() {
    FlightContainer::layOut();
    mScore = 0;
    mFlyingLeft = false;
    mObstacleCount = 0;
    mObstacle = nullptr;
    const float w = fieldWidth();
    addFlyingBall({w / 2, kBallY}, 101);
    mLines.clear();
    for (auto [kind, x] :
         {std::pair{LineFlappy::kLeftPads, kWallX}, std::pair{LineFlappy::kRightPads, w - kWallX}})
        if (Ptr<LineFlappy> wall = LineFlappy::createLine(this, kind, mWorld, {x, 568})) {
            wall->setColor(getCurrentKillerColor());
            mLines.emplace_back(wall.get());
        }
}

LineFlappy* GameBounceContainer::getWall(int side) const {
    if (side < 0 || static_cast<size_t>(side) >= mLines.size()) return nullptr;
    return dynamic_cast<LineFlappy*>(mLines[side].get());
}

// The walls slide from the moment the field is shown, while the ball still waits for the first tap.
void GameBounceContainer::onStartGame() {
    FlightContainer::onStartGame();
    resumeSchedulerAndActions();
}

void GameBounceContainer::onRestartGame() {
    FlightContainer::onRestartGame();
    resumeSchedulerAndActions();
}

void GameBounceContainer::update(float dt) {
    if (!mWorld || isGameOver()) return;
    mSideReached = false;
    walkFrame(dt, 0);
    if (mSideReached && !isGameOver()) {
        reportScore(32);
        mScore += 32;
        createRandomLine();
    }
}

void GameBounceContainer::movePiece(GamePhysicsCCSprite* sprite, float dt, float) {
    if (sprite->getTag() == kTagContainerBg) return;
    if (sprite->getTag() != kTagBall) {
        if (!LineFlappy::slide(sprite, dt)) followSprite(sprite);
        return;
    }
    if (!isPlaying()) return;
    float x = sprite->getPositionX();
    if (x <= kSideX) {
        mFlyingLeft = false;
        mSideReached = true;
    } else if (x >= fieldWidth() - kSideX) {
        mFlyingLeft = true;
        mSideReached = true;
    }
    x += (mFlyingLeft ? -kFlightSpeed : kFlightSpeed) * dt;
    b2Body* body = sprite->getBody();
    const b2Vec2 p = body->GetPosition();
    sprite->setPosition(x, p.y * PTM_RATIO);
    body->SetTransform(b2Vec2(x / PTM_RATIO, p.y), body->GetAngle());
    if (isOffScreen(sprite->getPositionY())) showGameOver(sprite);
}

engine::Ref* GameBounceContainer::createRandomLine() {
    if (mObstacleCount > 0) return nullptr;
    const int w = static_cast<int>(fieldWidth());
    const int h = static_cast<int>(getContentSize().height);
    const float y = static_cast<float>(getRandomCount(h - 300) + 150);
    // On a field 600 points wide or less the halves leave no room to vary: the obstacle then stands at
    // the inner edge of its half.
    const int half = w / 2;  // whole points, as the random draw takes them
    const int a = getRandomCount(half - 300);
    const float x = getRandomCount(2) != 0 ? static_cast<float>(a + 150)
                                           : static_cast<float>(half + 150 + getRandomCount(half - 300));
    auto obstacle = GamePhysicsCCSprite::createWithType({x, y}, "c_ball002.png", "ball_normal");
    if (!obstacle) return nullptr;
    // Drawn as big as the flying ball, so the picture is the outline it collides with.
    if (obstacle->getContentSize().height > 0) obstacle->setScale(50 / obstacle->getContentSize().height);
    obstacle->setRotation(45);
    obstacle->addBodyToWorld(mWorld);
    obstacle->setTag(kTagObstacle);
    obstacle->mKind = 0;
    obstacle->setColor(getCurrentKillerColor());
    addChild(obstacle, 100);
    mObstacle = obstacle;
    ++mObstacleCount;
    return nullptr;
}
