// SPDX-License-Identifier: MIT
#include "modes/FlyGameContainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Moves a ball between two states: on an orbit, where tick() computes its place from mAngle, and
// in flight, where its physics body leads and the sprite follows. The ball's tag carries the
// state, since both the contact handler and movePiece() go by it. touchBegan() launches,
// meetCircle() catches and calls jumpSprites() to scroll the field, and moveTileCallBack() ends
// the scroll. mFlying stays set until that last step, which holds back both taps and circling
// meanwhile.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBallSize = 50;
constexpr float kBuildAhead = 2272;  // twice the screen height
constexpr Vec2 kFirstCircleAt{320, 175};

int randomTurn() {
    // The draw is 0 or 1, which gives -1 or +1.
    return 2 * getRandomCount(2) - 1;
}
}  // namespace

FlyGameContainer::FlyGameContainer() {
    // A flying ball catches on a circle; anything else it meets ends the run. Circling, it meets nothing.
    onMeeting(kTagBall, kTagCircle,
              [this](engine::Node*, engine::Node* circle) { return meetCircle(circle); });
}

bool FlyGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// Halfway to the limit, at 50,000 points, this is about 4.71, three quarters of a turn a second.
float FlyGameContainer::turnRateFor(float climbed) {
    return std::min(kPi + 0.0000314159f * climbed, 2 * kPi);
}

GamePhysicsCCSprite* FlyGameContainer::getNewest() const {
    return newestLine<GamePhysicsCCSprite>();
}

// ---- the circles --------------------------------------------------------------------------------------

void FlyGameContainer::layOut() {
    mClimbed = 0;
    mFlying = mCatching = false;
    mAngle = 0;
    mTurn = randomTurn();
    mCurrentCircle = nullptr;
    mWorld->SetGravity(b2Vec2(0, 0));  // a launched ball flies straight at an even speed
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall({320, kBallY}, "fly_ball", kBallSize)) {
        if (b2Body* body = ball->getBody()) {
            body->SetType(b2_dynamicBody);
            body->SetBullet(true);
            // The ball only finds what it meets: it never bounces off a circle or the frame.
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(true);
        }
        ball->setTag(kTagKeepColor);  // circling: no contact counts
        reorderChild(ball, 110);
        ball->setVisible(false);
    }
    // With no newest circle yet, this call makes the fixed first one, which the ball then orbits;
    // the loop stacks the rest above it.
    mCurrentCircle = createRandomObstacles();
    while (getNewest() && getNewest()->getPositionY() < kBuildAhead) createRandomObstacles();
    // The waiting ball sits on its orbit rather than inside the first circle.
    if (mBall && mCurrentCircle) fixBallPosionByRadians(mBall, mCurrentCircle->getPosition(), mAngle);
}

GamePhysicsCCSprite* FlyGameContainer::createRandomObstacles() {
    std::string name;
    float x = 0;
    switch (getRandomCount(3)) {
        case 0:
            name = "fly_1";
            x = 220.0f + static_cast<float>(getRandomCount(200));
            break;
        case 1:
            name = "fly_3";
            x = 195.0f + static_cast<float>(getRandomCount(250));
            break;
        default:
            name = "fly_2";
            x = 205.0f + static_cast<float>(getRandomCount(230));
            break;
    }
    GamePhysicsCCSprite* newest = getNewest();
    float y = 0;
    if (!newest) {
        // The first circle ignores the draw, so a run always starts from the same picture and
        // place.
        name = "fly_3";
        x = kFirstCircleAt.x;
        y = kFirstCircleAt.y;
    } else {
        // For now y is the lower edge of the new circle, 50 to 249 points above the top of the
        // newest. With that one at 1000, 200 high, and a draw of 100, y is 1000 + 100 + 50 + 100 =
        // 1250.
        y = newest->getPositionY() + newest->getBoundingBox().size.height / 2 + 50 +
            static_cast<float>(getRandomCount(200));
    }
    auto circle = GamePhysicsCCSprite::createWithType({x, y}, name + ".png", name);
    if (!circle) return nullptr;
    circle->addBodyToWorld(mWorld);
    // Lifts the centre by half the circle's own height, so a circle 160 high with its lower edge
    // at 1250 sits at 1330. The first circle's y is its centre already.
    if (newest) circle->setPositionFromSprite({x, y + circle->getBoundingBox().size.height / 2});
    circle->setTag(kTagCircle);
    addChild(circle, 101);
    circle->setColor(getCurrentKillerColor());
    // Only the newest circle is kept here, as the base for placing the next; the older ones remain
    // children of the field.
    mLines.clear();
    mLines.emplace_back(circle.get());
    return circle.get();
}

float FlyGameContainer::orbitRadius() const {
    if (!mCurrentCircle || !mBall) return 0;
    // Both pictures unscaled: the ball, drawn at half its picture, runs with a gap around the circle.
    return mCurrentCircle->getContentSize().width / 2 + mBall->getContentSize().width / 2;
}

// Sine goes with x and cosine with y, so angle 0 is straight above the centre and a quarter turn
// is to its right. The radius comes from the current circle whatever centre is passed.
void FlyGameContainer::fixBallPosionByRadians(GamePhysicsCCSprite* ball, Vec2 centre, float angle) {
    if (!ball) return;
    const float r = orbitRadius();
    ball->setPositionFromSprite({centre.x + r * std::sin(angle), centre.y + r * std::cos(angle)});
}

void FlyGameContainer::onPlay() {
    reportTip(true, "GO!");  // up until the first launch
}

// ---- launch and catch ---------------------------------------------------------------------------------

bool FlyGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mFlying || !mBall || !mCurrentCircle)
        return false;
    mFlying = true;
    reportTip(false, "");
    // From here on contacts count, and movePiece() lets the body lead the sprite.
    mBall->setTag(kTagBall);
    const Vec2 from = mBall->getPosition() - mCurrentCircle->getPosition();
    // Along the orbit, the way the ball is going.
    const float a = std::atan2(from.x, from.y) + static_cast<float>(mTurn) * (-kPi / 2);
    // Above the circle with mTurn +1, the angle is 0 - pi/2 and the velocity (-5, 0): to the left,
    // as a counter-clockwise orbit runs at its top.
    if (b2Body* body = mBall->getBody())
        body->SetLinearVelocity(b2Vec2(kLaunchSpeed * std::sin(a), kLaunchSpeed * std::cos(a)));
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

void FlyGameContainer::jumpSprites() {
    // Back to the circling tag first: contacts stop counting, and the body follows the sprite
    // through the scroll.
    mBall->setTag(kTagKeepColor);
    if (b2Body* body = mBall->getBody()) body->SetLinearVelocity(b2Vec2(0, 0));
    // Measured before the ball is snapped to its orbit, so the score reflects the height of the
    // catch: at 600 the drop is -350 and 350 points are reported.
    const float drop = kBallY - mBall->getPositionY();
    eachPiece([drop](GamePhysicsCCSprite* piece) {
        if (piece->getTag() != kTagContainerBg)
            piece->runAction(engine::MoveBy::create(kCatchScroll, Vec2(0, drop)));
    });
    mTurn = randomTurn();
    const Vec2 from = mBall->getPosition() - mCurrentCircle->getPosition();
    // The orbit starts at the side where the ball touched, so it does not jump around the circle.
    mAngle = std::atan2(from.x, from.y);
    fixBallPosionByRadians(mBall, mCurrentCircle->getPosition(), mAngle);
    // Lasts as long as the scroll, so circling and taps resume once the pieces have come to rest.
    mBall->runAction(engine::Sequence::create(engine::DelayTime::create(kCatchScroll),
                                              engine::CallFunc::create([this] { moveTileCallBack(); })));
    reportScore(static_cast<int>(-drop));
    mClimbed += std::fabs(drop);
}

void FlyGameContainer::moveTileCallBack() {
    mCatching = false;
    mFlying = false;
    // Checked after the scroll, when the newest circle has its final height; a catch adds one
    // circle at most.
    if (GamePhysicsCCSprite* newest = getNewest(); newest && newest->getPositionY() < kBuildAhead)
        createRandomObstacles();
}

void FlyGameContainer::onCrash(engine::Sprite* sprite) {
    Container::onCrash(sprite);
    // Also drops a scroll in progress together with its pending callback, so circling does not
    // resume after the end.
    if (mBall) mBall->stopAllActions();
}

// ---- one frame ----------------------------------------------------------------------------------------

void FlyGameContainer::tick(float dt) {
    walkFrame(dt, 0);
    // A catch during walkFrame() leaves mFlying set, so the orbit waits for the scroll to finish.
    if (isGameOver() || mFlying || !mCurrentCircle) return;
    mAngle -= static_cast<float>(mTurn) * turnRateFor(mClimbed) * dt;
    // Keeps the angle within one turn: from 0, a step of 0.05 gives -0.05 and then about 6.23. It
    // also brings in the negative angles atan2 yields after a catch.
    if (mAngle < 0) mAngle += 2 * kPi;
    if (mAngle > 2 * kPi) mAngle -= 2 * kPi;
    fixBallPosionByRadians(mBall, mCurrentCircle->getPosition(), mAngle);
}

void FlyGameContainer::movePiece(GamePhysicsCCSprite* piece, float, float) {
    if (piece->getTag() != kTagBall) {
        followSprite(piece);  // the circles scroll by their own actions after a catch
        return;
    }
    piece->updatePosFromPhysics();  // in flight the body leads
    const float half = piece->getContentSize().height / 2;
    // The bottom is passed once the whole unscaled picture is below 0, the top as soon as the
    // centre is above 1136.
    if (piece->getPositionY() + half < 0 || piece->getPositionY() > 1136) showGameOver(mBall);
}

bool FlyGameContainer::hasLeftField(const GamePhysicsCCSprite* piece) const {
    // The ball is left out because movePiece() decides when it is lost, and the background because
    // it never scrolls.
    return piece != mBall && piece->getTag() != kTagContainerBg &&
           piece->getPositionY() + piece->getContentSize().height / 2 < 0;
}

void FlyGameContainer::onPieceGone(GamePhysicsCCSprite* piece) {
    // The plain pointer must not outlive its circle; tick() and touchBegan() both test it for
    // null.
    if (piece == mCurrentCircle) mCurrentCircle = nullptr;
}

Container::Meet FlyGameContainer::meetCircle(engine::Node* circle) {
    // The circle just left lets the ball through.
    if (mCatching || circle == mCurrentCircle) return Meet::Next;
    // Set before the scroll starts, so a second circle touched meanwhile cannot start another
    // catch.
    mCatching = true;
    // Must change before jumpSprites(), which takes the angle and the orbit from the current
    // circle.
    mCurrentCircle = dynamic_cast<GamePhysicsCCSprite*>(circle);
    jumpSprites();
    return Meet::Stop;
}
