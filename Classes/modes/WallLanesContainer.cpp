// SPDX-License-Identifier: MIT
#include "modes/WallLanesContainer.h"

#include <algorithm>
#include <utility>

#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"

using engine::Ptr;
using engine::Vec2;

WallLanesContainer::WallLanesContainer(SpeedCurve speed) : mSpeed(speed) {
    // An exact pair beats the ball-with-anything rule of the base constructor, which would
    // otherwise end the game on the frame.
    ignoreMeeting(kTagBall, kTagContainerBg);  // the frame only walls the field; a block or a ball is a miss
}

void WallLanesContainer::layOut() {
    mDistance = 0;
    createContainerBg();
    removeWall();
    mWall = GamePhysicsCCSprite::createWithType({320, 568}, "white_square.png", "");
    // The sizes divide below, so a picture without width or height is dropped and the mode runs
    // without a wall.
    if (mWall && mWall->getContentSize().width > 0 && mWall->getContentSize().height > 0) {
        mWall->setScaleX(kWallWidth / mWall->getContentSize().width);
        mWall->setScaleY(1136 / mWall->getContentSize().height);
        mWall->setColor(getCurrentStyleColor());
        addChild(mWall, 0);
        mFrames.push_back(mWall.get());
    } else {
        mWall = nullptr;
    }
}

void WallLanesContainer::removeWall() {
    if (!mWall) return;
    // mFrames holds bare pointers, so the wall leaves it before its reference goes; setGameColor
    // would otherwise paint a destroyed sprite.
    mFrames.erase(std::remove(mFrames.begin(), mFrames.end(), mWall.get()), mFrames.end());
    mWall->removeFromParent(true);
    mWall = nullptr;
}

GamePhysicsCCSprite* WallLanesContainer::addRunner(Vec2 at, const char* shape) {
    GamePhysicsCCSprite* ball = createBall(at, shape, 50);
    if (!ball) return nullptr;
    ball->getBody()->SetType(b2_dynamicBody);
    ball->stopAllActions();
    ball->setVisible(false);
    return ball;
}

Ptr<GamePhysicsCCSprite> WallLanesContainer::addBlock(const std::string& name, float x, float lowerEdgeY) {
    Ptr<GamePhysicsCCSprite> block =
        GamePhysicsCCSprite::createWithType({x, lowerEdgeY}, name + ".png", name);
    if (!block) return nullptr;
    // Raises the centre by half the height: a block 200 high with its lower edge at 1000 is
    // centred at 1100.
    block->setPositionY(lowerEdgeY + block->getContentSize().height / 2);
    block->addBodyToWorld(mWorld);
    addChild(block, 101);
    block->setColor(getCurrentKillerColor());
    return block;
}

// The two moves cancel out, so the ball lands where it left. The spawn lasts as long as its longer
// part: with out 0.2, back 0.3 and spin 0.6, done runs after 0.6 seconds.
Ptr<engine::Action> WallLanesContainer::leap(float reach, float out, float back, float turn, float spin,
                                             std::function<void()> done) {
    auto there = engine::Sequence::create(engine::MoveBy::create(out, Vec2(reach, 0)),
                                          engine::MoveBy::create(back, Vec2(-reach, 0)));
    return engine::Sequence::create(engine::Spawn::create(there, engine::RotateBy::create(spin, turn)),
                                    engine::CallFunc::create(std::move(done)));
}

void WallLanesContainer::tick(float dt) {
    walkFrame(dt, currentSpeed() * dt);
}

void WallLanesContainer::afterContacts(float step) {
    // The score drops the fraction of the step that mDistance keeps: 15.4 reports 15. On the crash
    // frame reportScore reports nothing, though the distance still grows.
    reportScore(static_cast<int>(step));
    mDistance += step;
}
