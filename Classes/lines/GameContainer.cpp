#include "lines/GameContainer.h"

#include <cmath>

#include "lines/LineFactroy.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"
#include "shell/ModeCatalogue.h"
#include "shell/StyleColors.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kTrackStartY = 468;
constexpr Vec2 kBallStart{320, 300};
constexpr float kBallSize = 50;
}  // namespace

Ptr<GameContainer> GameContainer::create() {
    Ptr<GameContainer> playfield(new GameContainer());
    if (!playfield->init()) return nullptr;
    return playfield;
}

bool GameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

const char* GameContainer::prompt() {
    const char* text = getModePrompt(0);
    return text ? text : "HOLD TO START";
}

// ---- life cycle -----------------------------------------------------------------------------------------

void GameContainer::initGame() {
    mTouching = false;
    mTouchActive = false;
    mGameOver = false;
    mDistance = 0;

    createContainerBg();
    createBall(kBallStart, "ball_follow", kBallSize);
    mLines.clear();
    if (mBallHalo) mBallHalo->setVisible(false);

    buildTrackAhead();
    if (mBall) mBall->setVisible(false);
    setGameColor(getCurrentStyleColor());
}

void GameContainer::onStartGame() {
    initGame();
    scheduleUpdate();
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleTip(true, prompt());
    }
    pauseSchedulerAndActions();  // play waits for the finger
    if (mBall) mBall->setVisible(true);
}

void GameContainer::onRestartGame() {
    restartGame();
}

void GameContainer::restartGame() {
    destroyAllBricks();
    initGame();
    if (mBall) mBall->setVisible(true);
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleTip(true, prompt());
    }
}

void GameContainer::showGameOver(engine::Sprite* sprite) {
    Container::showGameOver(sprite);
    if (mListener) mListener->onGameOver();
    mGameOver = true;
    pauseSchedulerAndActions();  // the segments' own movements carry on
}

LineBase* GameContainer::createRandomLine() {
    float y = kTrackStartY;
    if (LineBase* newest = newestLine<LineBase>())
        y = newest->getPostionY() + newest->getContentHeight() + 180 + getRandomCount(150);
    const ElementsType kind = getRandomCount(kSingleTrackKinds);
    if (kind == 4) y += 100;  // room for its rocking gate
    Ptr<LineBase> segment = LineFactroy::createLines(this, kind, mWorld, {320, y});
    if (!segment) return nullptr;
    segment->setColor(getCurrentStyleColor());
    mLines.clear();
    mLines.emplace_back(segment.get());
    return segment;
}

// ---- one frame ------------------------------------------------------------------------------------------

float GameContainer::speedForDistance(float distance) {
    const float a = 4 + 0.00015f * distance;
    return a > 20 ? 1200.0f : 60.0f * a;
}

void GameContainer::tickB2World(float dt) {
    scrollTrack(dt, speedForDistance(mDistance));
}

// ---- the finger -----------------------------------------------------------------------------------------

bool GameContainer::isInside(Vec2 local) const {
    return engine::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool GameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden()) return false;
    if (!isInside(convertToNodeSpace(touch->getLocation()))) return false;
    if (mTouchActive) return false;  // one finger owns the ball
    if (!mBall || mGameOver || !mBall->containsPoint(touch->getLocation())) return false;

    if (mListener) {
        mListener->onVisibleTip(false, "");
        mListener->onVisibleDesc(false);
    }
    if (mBall->getBody()) mBall->getBody()->SetType(b2_dynamicBody);  // so it meets the static walls
    mBall->setVisible(false);
    mTouching = true;
    mTouchActive = true;
    resumeSchedulerAndActions();
    return true;
}

void GameContainer::touchMoved(engine::Touch* touch) {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!isInside(local) || !mTouching || mGameOver || !mBall) return;
    mBall->setPositionFromSprite(local);
}

void GameContainer::touchEnded(engine::Touch*) {
    // A finger that outlived a retry no longer owns the ball: lifting it must not offer "resume".
    if (!mTouchActive) return;
    mTouching = false;
    mTouchActive = false;
    if (mBall) mBall->setVisible(true);
    if (!mGameOver && mListener) mListener->onVisibleDesc(true);
    pauseSchedulerAndActions();
}
