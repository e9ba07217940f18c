#include "modes/GravityGameContainer.h"

#include <cmath>

#include "lines/LineFactroy.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"
#include "shell/ModeCatalogue.h"
#include "shell/StyleColors.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr int kModeIndex = 1;
constexpr float kTrackStartY = 500;
constexpr Vec2 kBallStart{320, 300};
constexpr float kBallSize = 50;
constexpr float kFirstCountdown = 1.0f;
constexpr float kRetryCountdown = 0.8f;
constexpr float kGoDelay = 0.8f;
constexpr float kTiltDeadZone = 3;  // of the reading x 128: a phone lying still never nudges the ball
}  // namespace

Ptr<GravityGameContainer> GravityGameContainer::create() {
    Ptr<GravityGameContainer> playfield(new GravityGameContainer());
    if (!playfield->init()) return nullptr;
    return playfield;
}

bool GravityGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    setAccelerometerEnabled(true);
    return true;
}

const char* GravityGameContainer::prompt() {
    const char* text = getModePrompt(kModeIndex);
    return text ? text : "SHAKE TO START";
}

// ---- life cycle -----------------------------------------------------------------------------------------

void GravityGameContainer::initGame() {
    mDistance = 0;
    mGameOver = false;
    mRunning = false;

    createContainerBg();
    if (createBall(kBallStart, "ball", kBallSize) && mBall->getBody())
        mBall->getBody()->SetType(b2_dynamicBody);  // steered by its velocity
    if (mBallHalo) mBallHalo->setVisible(false);
    mLines.clear();

    buildTrackAhead();
    if (mBall) mBall->setVisible(false);
    setGameColor(getCurrentStyleColor());
}

void GravityGameContainer::onStartGame() {
    initGame();
    startCountdown(kFirstCountdown);
    scheduleUpdate();
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleTip(true, prompt());
    }
    if (mBall) mBall->setVisible(true);
}

void GravityGameContainer::onRestartGame() {
    restartGame();
    // The game over paused this playfield; its countdown is one of its own callbacks.
    resumeSchedulerAndActions();
    startCountdown(kRetryCountdown);
}

void GravityGameContainer::restartGame() {
    stopCountdown();
    destroyAllBricks();
    initGame();
    if (mBall) mBall->setVisible(true);
    if (mBallHalo) mBallHalo->setVisible(false);
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleTip(true, prompt());
    }
}

void GravityGameContainer::showGameOver(engine::Sprite* sprite) {
    Container::showGameOver(sprite);
    if (mListener) mListener->onGameOver();
    mGameOver = true;
    pauseSchedulerAndActions();
}

void GravityGameContainer::startCountdown(float interval) {
    runCountdown(interval, kGoDelay, [this] {
        resumeSchedulerAndActions();
        if (mListener) mListener->onVisibleTip(false, "SHAKE TO START");
        if (mBallHalo) mBallHalo->setVisible(false);
        mRunning = true;
    });
}

LineBase* GravityGameContainer::createRandomLine() {
    float y = kTrackStartY;
    if (LineBase* newest = newestLine<LineBase>())
        y = newest->getPostionY() + newest->getContentHeight() + 180 + getRandomCount(150);
    const ElementsType kind = kStillKinds[getRandomCount(kStillKindCount)];
    Ptr<LineBase> segment = LineFactroy::createLines(this, kind, mWorld, {320, y});
    if (!segment) return nullptr;
    segment->setColor(getCurrentStyleColor());
    mLines.clear();
    mLines.emplace_back(segment.get());
    return segment;
}

// ---- input ----------------------------------------------------------------------------------------------

void GravityGameContainer::didAccelerate(const engine::Acceleration& a) {
    if (!mRunning || mGameOver || !mBall || !mBall->getBody()) return;
    const float t = static_cast<float>(a.x) * 128;
    if (!std::isfinite(t) || std::fabs(t) <= kTiltDeadZone) return;  // the ball keeps its velocity
    b2Body* body = mBall->getBody();
    const b2Vec2 v = body->GetLinearVelocity();
    const float m = body->GetMass();
    // Sets the velocity outright: the tilt chooses a speed, not a push.
    body->ApplyLinearImpulse(b2Vec2(m * (t / 16 - v.x), m * (0 - v.y)), body->GetWorldCenter(), true);
}

// ---- one frame ------------------------------------------------------------------------------------------

float GravityGameContainer::speedForDistance(float distance) {
    const float a = 1.5f + 0.00004f * distance;
    return a > 10 ? 600.0f : 60.0f * a;
}

void GravityGameContainer::tickB2World(float dt) {
    if (!mRunning) return;  // nothing moves during the countdown
    scrollTrack(dt, speedForDistance(mDistance));
}

void GravityGameContainer::placeBall(GamePhysicsCCSprite* ball) {
    ball->updatePosFromPhysics();  // the tilt steers the body
}
