// SPDX-License-Identifier: MIT
#include "modes/SmashGameContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Keeps three lanes of falling bricks, each lane remembering its newest brick in mNewest so that
// the next can be spaced above it. tick turns the distance so far into a step for walkFrame;
// afterContacts then scores that step and adds it to the distance, so a frame's own step affects
// only the speed of later ones. Taps work apart from the frame: touchBegan finds a brick and smash
// removes it. layOut builds the balls, lanes and bars, and onTeardown lets go of bars and bricks.
constexpr float kBallHeight = 40;
constexpr float kTop = 1136;  // a lane is refilled while its newest brick is below the top edge
constexpr float kBarWidth = 80;
constexpr std::array<float, 2> kBarX{230, 410};
}  // namespace

SmashGameContainer::SmashGameContainer() {
    // Only a brick reaching a ball is a miss: the frame and the neighbouring balls are harmless.
    ignoreMeeting(kTagBall, kTagBall);
    ignoreMeeting(kTagBall, kTagContainerBg);
}

bool SmashGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The speed grows evenly with distance: at 25,000 points `a` is 5 + 5 = 10, which gives 600 points
// per second. At 50,000 it is 15, and the cap of 900 takes over without a jump.
float SmashGameContainer::speedForDistance(float distance) {
    const float a = distance * 0.0002f + 5;
    return a > 15 ? 900.0f : 60 * a;
}

GamePhysicsCCSprite* SmashGameContainer::newestBrick(int lane) const {
    return lane >= 0 && lane < kLanes ? mNewest[lane].get() : nullptr;
}

// ---- layout ---------------------------------------------------------------------------------------------

void SmashGameContainer::layOut() {
    mDistance = 0;
    createContainerBg();
    for (float x : kLaneX) {
        GamePhysicsCCSprite* ball = createBall({x, kBallY}, "ball_normal", kBallHeight);
        if (!ball) continue;
        // The type is set on the ball rather than on the bricks, as Box2D reports no contact
        // between two static bodies.
        ball->getBody()->SetType(b2_dynamicBody);  // a static brick meets only a moving body
        // Each ball picks its own way round: a draw of 0 turns it anticlockwise.
        ball->stopAllActions();
        ball->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(3.0f, getRandomCount(2) == 0 ? -360.0f : 360.0f)));
    }
    for (int lane = 0; lane < kLanes; ++lane) {
        // Forgetting the old brick makes the lane start afresh near 800 instead of above a brick
        // of the last run. The loop may read mNewest[lane] because a successful createRandomSprite
        // has just set it.
        mNewest[lane] = nullptr;
        do {
            if (!createRandomSprite(lane)) break;
        } while (mNewest[lane]->getPositionY() < kTop);
    }
    const engine::Color3B style = getCurrentStyleColor();
    for (size_t i = 0; i < mBars.size(); ++i) {
        // A bar left from an earlier layout is taken off first, or it would stay on screen beneath
        // the new one.
        if (mBars[i]) mBars[i]->removeFromParent(true);
        mBars[i] = engine::LayerColor::create({style.r, style.g, style.b, 255}, kBarWidth, 1136);
        if (!mBars[i]) continue;
        // A layer is placed by its lower left corner, hence the half width: the bars cover x from
        // 190 to 270 and from 370 to 450, between the lanes at 140, 320 and 500.
        mBars[i]->setPosition(kBarX[i] - kBarWidth / 2, 0);
        addChild(mBars[i], 0);
    }
}

void SmashGameContainer::onGameColor(const engine::Color3B& colour) {
    for (auto& bar : mBars)
        if (bar) bar->setColor(colour);
}

void SmashGameContainer::onTeardown() {
    for (auto& bar : mBars) {
        if (bar) bar->removeFromParent(true);
        bar = nullptr;
    }
    for (auto& brick : mNewest) brick = nullptr;
}

// Leaves 150 points plus a random draw between bricks of a lane. With the newest at 1000 and 60
// high, a draw of 70 puts the lower edge at 1000 + 30 + 150 + 70 = 1250.
GamePhysicsCCSprite* SmashGameContainer::createRandomSprite(int lane) {
    if (lane < 0 || lane >= kLanes || !mWorld) return nullptr;
    float y = 800 + getRandomCount(100);
    if (GamePhysicsCCSprite* newest = mNewest[lane].get())
        y = newest->getPositionY() + newest->getContentSize().height / 2 + 150 + getRandomCount(150);
    Ptr<GamePhysicsCCSprite> brick =
        GamePhysicsCCSprite::createWithType({kLaneX[lane], y}, "smash_1.png", "smash_1");
    if (!brick) return nullptr;
    brick->setPosition(kLaneX[lane], y + brick->getContentSize().height / 2);  // y is its lower edge
    brick->addBodyToWorld(mWorld);
    // Bricks go in at 101 and the bars at 0, so a brick is drawn over the bars.
    addChild(brick, 101);
    brick->setColor(getCurrentKillerColor());
    mNewest[lane] = brick;
    return brick.get();
}

// ---- the finger -----------------------------------------------------------------------------------------

bool SmashGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || !mWorld) return false;
    const Vec2 at = touch->getLocation();
    GamePhysicsCCSprite* hit = nullptr;
    eachPiece([&](GamePhysicsCCSprite* brick) {
        // The frame and the balls cannot be smashed, and only the first brick found under the
        // finger is taken, even if two overlap there.
        if (!hit && brick->getTag() != kTagContainerBg && brick->getTag() != kTagBall &&
            brick->containsPoint(at))
            hit = brick;
    });
    // The brick is destroyed after the search has ended, not while the pieces are still being
    // walked.
    if (hit) smash(hit);
    return true;
}

void SmashGameContainer::smash(GamePhysicsCCSprite* brick) {
    AudioManager::playEffect("sound/click.mp3");
    // The burst copies the brick's colour and position, so it is built before destroyBrick. If the
    // effect cannot be loaded, the brick still goes.
    if (auto burst = engine::ParticleSystem::create("explodeEffect.plist")) {
        const engine::Color3B c = brick->getColor();
        const engine::Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        burst->setStartColor(colour);  // the burst is white by itself: on the white field it needs a tint
        burst->setEndColor(colour);
        burst->setPosition(brick->getPosition());
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 0);
    }
    brick->destroyBrick();  // the lane is refilled by the next frame's check
}

// ---- one frame ------------------------------------------------------------------------------------------

void SmashGameContainer::tick(float dt) {
    walkFrame(dt, speedForDistance(mDistance) * dt);
}

void SmashGameContainer::afterContacts(float step) {
    // The cast drops the fraction: a step of 7.5 reports 7, while mDistance grows by the full 7.5.
    reportScore(static_cast<int>(step));
    mDistance += step;
}

// Each lane is checked by itself and gets at most one brick per call; a lane without a newest
// brick is refilled too.
void SmashGameContainer::refill() {
    for (int lane = 0; lane < kLanes; ++lane)
        if (!mNewest[lane] || mNewest[lane]->getPositionY() < kTop) createRandomSprite(lane);
}
