// SPDX-License-Identifier: MIT
#include "modes/ClimbGameContainer.h"

#include <cstdlib>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Flies the ball on a Box2D world in which only its height belongs to the physics; tick steers it
// sideways itself. Each frame tick turns the ball's rise since the last frame into both the slide
// of the bars and the score, then steps the world and looks for a contact. layOut resets this
// state and stacks bars two screens high, while touchBegan sets the ball's velocity and the
// gravity. mNewest links the parts: createRandomObstacles places the next bar from it and tick
// refills from it, so it has to be cleared before its bar is destroyed.
constexpr float kBuildAheadY = 2272;
constexpr float kRefillBelowY = 1136;
constexpr float kDroppedY = -1136;
constexpr Vec2 kFirstObstacle{90, 700};
const char* const kObstacles[] = {"climb_1", "climb_2", "climb_3"};
}  // namespace

ClimbGameContainer::ClimbGameContainer() {
    // A graze of the frame never ends the run, and it does not hide a bar touched in the same frame.
    ignoreMeeting(kTagBall, kTagContainerBg);
}

bool ClimbGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void ClimbGameContainer::layOut() {
    mDirection = 0;
    mLastBallY = kStartY;
    mNewest = nullptr;
    mWorld->SetGravity(b2Vec2(0, 0));  // the ball hangs still until the first tap
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall({320, kStartY}, "ball_normal", 50)) {
        // Gravity and impulses act on dynamic bodies only, so without this a tap could not lift
        // the ball.
        ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 110);
        mBallHalo->setScale(1.0f);
    }
    while (GamePhysicsCCSprite* o = createRandomObstacles())
        if (o->getPositionY() >= kBuildAheadY) break;
}

GamePhysicsCCSprite* ClimbGameContainer::createRandomObstacles() {
    Vec2 at = kFirstObstacle;
    if (mNewest) {
        const int sign = (lrand48() & 1) ? 1 : -1;
        const int wobble = getRandomCount(20);
        const int room = getRandomCount(150);
        at.y = mNewest->getPositionY() + mNewest->getContentSize().height / 2 + sign * wobble + 100 + room;
        // Across from the newest bar: the bars alternate between the walls.
        at.x = mNewest->getPositionX() < 320 ? 550.0f + getRandomCount(20) : 90.0f - getRandomCount(20);
    }
    const std::string name = kObstacles[getRandomCount(3)];
    auto obstacle = GamePhysicsCCSprite::createWithType(at, name + ".png", name);
    if (!obstacle) return nullptr;
    obstacle->addBodyToWorld(mWorld);
    addChild(obstacle, 101);
    obstacle->setColor(getCurrentKillerColor());
    mNewest = obstacle.get();
    return mNewest;
}

bool ClimbGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || !mBall) return false;
    b2Body* body = mBall->getBody();
    const b2Vec2 v = body->GetLinearVelocity();
    // Sets the velocity outright: taps in quick succession do not add up.
    body->ApplyLinearImpulse(body->GetMass() * b2Vec2(0 - v.x, kKickSpeed - v.y), body->GetWorldCenter(),
                             true);
    AudioManager::playEffect("sound/swap.mp3");
    mWorld->SetGravity(b2Vec2(0, kGravity));
    return true;
}

void ClimbGameContainer::tick(float dt) {
    if (!mBall) return;
    mShift = mLastBallY - mBall->getPositionY();
    mLastBallY = mBall->getPositionY();
    if (mShift > 0) mShift = 0;  // only a rise counts: a falling ball moves nothing and scores nothing
    walkFrame(dt, -2 * mShift);
}

void ClimbGameContainer::movePiece(GamePhysicsCCSprite* sprite, float dt, float step) {
    if (sprite->getTag() == kTagContainerBg) {
        followSprite(sprite);
    } else if (sprite->getTag() == kTagBall) {
        b2Body* body = sprite->getBody();
        const float x = sprite->getPositionX();
        if (x <= kLeftTurn) mDirection = 0;
        if (x >= kRightTurn) mDirection = 1;
        const float nx = mDirection == 0 ? x + kFlySpeed * dt : x - kFlySpeed * dt;
        // The height is the physics', the sideways flight is ours.
        sprite->setPosition({nx, body->GetPosition().y * PTM_RATIO});
        body->SetTransform(b2Vec2(nx / PTM_RATIO, body->GetPosition().y), body->GetAngle());
        if (sprite->getPositionY() < kFallenY) showGameOver(sprite);
    } else {
        // Down by twice the climb; a bar's body keeps its own angle.
        sprite->setPositionFromSprite(sprite->getPosition() - Vec2(0, step));
    }
}

bool ClimbGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    const int tag = sprite->getTag();
    return tag != kTagContainerBg && tag != kTagBall && sprite->getPositionY() < kDroppedY;
}

void ClimbGameContainer::afterContacts(float) {
    reportScore(static_cast<int>(-mShift));
}

void ClimbGameContainer::onPieceGone(GamePhysicsCCSprite* sprite) {
    if (sprite == mNewest) mNewest = nullptr;
}

void ClimbGameContainer::refill() {
    if (!mNewest || mNewest->getPositionY() < kRefillBelowY) createRandomObstacles();
}
