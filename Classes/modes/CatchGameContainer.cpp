// SPDX-License-Identifier: MIT
#include "modes/CatchGameContainer.h"

#include <cmath>

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

namespace {
// Matches falling balls to a turning cross by colour. layOut builds the arms and a column of balls
// reaching above the screen; tick then lowers the balls by a step that grows with mTotal,
// ballOnArm settles a contact, and refill adds a ball on top once the newest has come down far
// enough. Taps turn the arms through actions, with mTurning as the lock between two turns. mLines
// holds just the newest ball, as the anchor for placing the next one; it is no list of the balls
// in play.
constexpr float kBallSize = 50;
constexpr float kFirstBallY = 1136;
constexpr float kBuildAheadY = 2272;
// Where each arm points at the start, degrees clockwise from up, in the colour order.
constexpr float kStartRotation[CatchGameContainer::kColours] = {0, 180, 90, 270};
}  // namespace

const engine::Color3B CatchGameContainer::kColour[kColours] = {
    {255, 0, 0}, {241, 220, 15}, {0, 0, 255}, {255, 127, 0}};

CatchGameContainer::CatchGameContainer() {
    // Only a ball landing on an arm counts; the frame and a caught ball meet nothing.
    clearMeetings();
    onMeeting(kTagBall, kTagKeepColor, [this](engine::Node* a, engine::Node* b) { return ballOnArm(a, b); });
}

bool CatchGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void CatchGameContainer::layOut() {
    mTotal = 0;
    mTurning = false;
    mArms = {};
    createContainerBg();
    for (int i = 0; i < kColours; ++i) {
        auto arm = GamePhysicsCCSprite::createWithType(kPivot, "catch_1.png", "catch_1");
        if (!arm) return;
        arm->setRotation(kStartRotation[i]);
        // The arms keep their own colours whatever the style; each picture's centre is the pivot.
        arm->setTag(kTagKeepColor);
        // ballOnArm compares this tint with the ball's, so both have to come from the same kColour
        // table.
        arm->setColor(kColour[i]);
        arm->addBodyToWorld(mWorld);
        // Box2D makes contacts only where at least one of the two bodies is dynamic, so a dynamic
        // arm can meet a ball whatever the ball's body type.
        arm->getBody()->SetType(b2_dynamicBody);
        addChild(arm, 101);
        mArms[i] = arm;
    }
    mLines.clear();
    if (createRandomBall()) {
        while (newestLine<GamePhysicsCCSprite>()->getPositionY() < kBuildAheadY)
            if (!createRandomBall()) break;
    }
}

GamePhysicsCCSprite* CatchGameContainer::upwardArm() const {
    for (GamePhysicsCCSprite* arm : mArms) {
        if (!arm) continue;
        // fmod keeps the sign, so a full turn is added and the remainder taken again: -90 becomes
        // 270 and 450 becomes 90. Rounding can leave a whole turn just under 360, hence the test
        // at both ends.
        const float turn = std::fmod(std::fmod(arm->getRotation(), 360.0f) + 360.0f, 360.0f);
        if (std::fabs(turn) < 0.01f || std::fabs(turn - 360) < 0.01f) return arm;
    }
    return nullptr;
}

GamePhysicsCCSprite* CatchGameContainer::addBall(int index, float y) {
    auto ball = GamePhysicsCCSprite::createWithType({320, y}, getBallName(), "ball_normal");
    if (!ball) return nullptr;
    ball->addBodyToWorld(mWorld);
    ball->setTag(kTagBall);
    addChild(ball, 101);
    if (ball->getContentSize().height > 0) ball->setScale(kBallSize / ball->getContentSize().height);
    // Tinted whatever the skin: the colour is the rule here.
    ball->setColor(kColour[((index % kColours) + kColours) % kColours]);
    // getRandomCount(2) gives 0 or 1, so the ball spins by -360 or +360 degrees every 3 s.
    ball->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(3.0f, getRandomCount(2) * 720.0f - 360)));
    mLines.clear();
    mLines.emplace_back(ball.get());
    return ball;
}

GamePhysicsCCSprite* CatchGameContainer::createRandomBall() {
    float y = kFirstBallY;
    // Counted from the newest ball's centre: a picture 60 high at y = 1200 puts the next ball
    // between 1630 and 1879.
    if (auto* newest = newestLine<GamePhysicsCCSprite>())
        y = newest->getContentSize().height / 2 + newest->getPositionY() + 400 + getRandomCount(250);
    return addBall(getRandomCount(kColours), y);
}

// ---- the finger -----------------------------------------------------------------------------------------

bool CatchGameContainer::touchBegan(engine::Touch*) {
    // A tap during a quarter turn is dropped, not queued.
    if (isAnyAncestorHidden() || isGameOver() || mTurning || !mArms[0]) return false;
    // Only the first arm's sequence clears this again, after kTurnTime, which the other arms need
    // as well. Without a first arm the lock would stay shut, so such a tap is refused above.
    mTurning = true;
    for (GamePhysicsCCSprite* arm : mArms) {
        auto turn = engine::RotateBy::create(kTurnTime, 90);
        if (arm == mArms[0])
            arm->runAction(
                engine::Sequence::create(turn, engine::CallFunc::create([this] { mTurning = false; })));
        else
            arm->runAction(turn);
    }
    reportTip(false, "");
    return true;
}

// ---- one frame ------------------------------------------------------------------------------------------

void CatchGameContainer::tick(float dt) {
    if (!mWorld) return;
    walkFrame(dt, kSpeed.at(mTotal) * dt);
}

void CatchGameContainer::movePiece(GamePhysicsCCSprite* piece, float, float step) {
    const int tag = piece->getTag();
    // The frame, and the arms turned by their actions, stay where their sprites are.
    if (tag == kTagBall || tag == kCaught)
        scrollDown(piece, step);
    else
        followSprite(piece);
}

bool CatchGameContainer::hasLeftField(const GamePhysicsCCSprite* piece) const {
    const int tag = piece->getTag();
    if (tag != kTagBall && tag != kCaught) return false;
    const float y = piece->getPositionY();
    // A ball not caught has to sink a full picture height below the bottom edge; a caught one goes
    // as soon as it is under 460, which is 140 above the pivot.
    return y < -piece->getContentSize().height || (tag == kCaught && y < kCaughtGoneBelowY);
}

Container::Meet CatchGameContainer::ballOnArm(engine::Node* ball, engine::Node* arm) {
    const engine::Color3B a = ball->getColor(), b = arm->getColor();
    if (a.r != b.r || a.g != b.g || a.b != b.b) return endGame(ball, arm);
    // The new tag takes the ball out of the one registered meeting. With the old one it would
    // score again in the next frame while still touching the arm.
    ball->setTag(kCaught);
    mTotal += 32;
    reportScore(32);
    AudioManager::playEffect("sound/coin.mp3");
    return Meet::Next;
}

void CatchGameContainer::refill() {
    auto* newest = newestLine<GamePhysicsCCSprite>();
    if (newest && newest->getPositionY() < 1136) createRandomBall();
}
