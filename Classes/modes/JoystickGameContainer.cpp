#include "modes/JoystickGameContainer.h"

#include "lines/LineFactroy.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"
#include "shell/StyleColors.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kTrackStartY = 550;
constexpr Vec2 kBallStart{320, 400};
constexpr float kBallSize = 50;
constexpr Vec2 kJoystickAt{320, 250};
constexpr float kDeadRadius = 10;
constexpr float kStickSpeed = 2;  // metres per second at full deflection

// A frame of the sheets, or the loose file of the same name.
Ptr<engine::Sprite> pictureNamed(const std::string& name) {
    if (auto sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    return engine::Sprite::create(name);
}
}  // namespace

Ptr<JoystickGameContainer> JoystickGameContainer::create() {
    Ptr<JoystickGameContainer> playfield(new JoystickGameContainer());
    if (!playfield->init()) return nullptr;
    return playfield;
}

bool JoystickGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void JoystickGameContainer::initGame() {
    mDistance = 0;
    mGameOver = false;

    createContainerBg();
    if (createBall(kBallStart, "ball", kBallSize) && mBall->getBody())
        mBall->getBody()->SetType(b2_dynamicBody);  // steered by its velocity
    if (mBallHalo) mBallHalo->setVisible(false);

    mLines.clear();
    buildTrackAhead();
    if (mBall) mBall->setVisible(false);
    setGameColor(getCurrentStyleColor());
    buildJoystick();
}

void JoystickGameContainer::buildJoystick() {
    removeJoystick();  // a second layout replaces the stick instead of stacking another one
    mJoystick = engine::Joystick::create();
    mJoystickBase = engine::JoystickSkinnedBase::create();
    if (!mJoystick || !mJoystickBase) {
        mJoystick = nullptr;
        mJoystickBase = nullptr;
        return;
    }
    mJoystick->initWithRect(engine::Rect());  // its radius follows the background picture
    mJoystick->setAutoCenter(true);
    mJoystick->setHasDeadzone(false);
    mJoystick->setDeadRadius(kDeadRadius);

    if (auto background = pictureNamed("joystick_bg.png")) {
        background->setScale(1.0f);
        mJoystickBase->setBackgroundSprite(background);
    }
    if (auto thumb = pictureNamed("joystick.png")) mJoystickBase->setThumbSprite(thumb);
    mJoystickBase->setPosition(kJoystickAt);
    mJoystickBase->setJoystick(mJoystick);
    mJoystickBase->setVisible(false);
    addChild(mJoystickBase, 200);
}

void JoystickGameContainer::removeJoystick() {
    if (mJoystickBase) mJoystickBase->removeFromParent(true);
    mJoystickBase = nullptr;
    mJoystick = nullptr;
}

void JoystickGameContainer::onStartGame() {
    initGame();
    scheduleUpdate();
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleDesc(false);
        mListener->onVisibleTip(false, "");
    }
    if (mBall) mBall->setVisible(true);
    if (mJoystickBase) mJoystickBase->setVisible(true);
    pauseSchedulerAndActions();  // the run waits for the first touch on the stick
}

void JoystickGameContainer::onRestartGame() {
    restartGame();
}

void JoystickGameContainer::restartGame() {
    destroyAllBricks();
    removeJoystick();
    initGame();
    if (mBall) mBall->setVisible(true);
    if (mBallHalo) mBallHalo->setVisible(false);
    if (mJoystickBase) mJoystickBase->setVisible(true);
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleDesc(false);
        mListener->onVisibleTip(false, "");
    }
    // Paused since the game over: the next touch on the stick starts the run.
    pauseSchedulerAndActions();
}

void JoystickGameContainer::showGameOver(engine::Sprite* sprite) {
    Container::showGameOver(sprite);
    if (mListener) mListener->onGameOver();
    if (mJoystickBase) mJoystickBase->setVisible(false);
    mGameOver = true;
    pauseSchedulerAndActions();
}

LineBase* JoystickGameContainer::createRandomLine() {
    float y = kTrackStartY;
    if (LineBase* newest = newestLine<LineBase>())
        y = newest->getContentHeight() + newest->getPostionY() + 180 + getRandomCount(150);
    const ElementsType kind = kStillKinds[getRandomCount(kStillKindCount)];
    Ptr<LineBase> segment = LineFactroy::createLines(this, kind, mWorld, {320, y});
    if (!segment) return nullptr;
    segment->setColor(getCurrentStyleColor());
    mLines.clear();
    mLines.emplace_back(segment.get());
    return segment;
}

// ---- the finger -----------------------------------------------------------------------------------------

bool JoystickGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || !mJoystickBase) return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const engine::Size size = mJoystickBase->getContentSize();
    const Vec2 at = mJoystickBase->getPosition();
    const engine::Rect stick(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    if (stick.containsPoint(p) && !mGameOver) resumeSchedulerAndActions();
    return false;
}

// ---- one frame ------------------------------------------------------------------------------------------

void JoystickGameContainer::update(float dt) {
    tickB2World(dt);
    joystickMove();
}

float JoystickGameContainer::speedForDistance(float distance) {
    const float a = distance * 0.00004f + 1.5f;
    return a > 10 ? 600.0f : 60.0f * a;
}

void JoystickGameContainer::tickB2World(float dt) {
    scrollTrack(dt, speedForDistance(mDistance));
}

void JoystickGameContainer::placeBall(GamePhysicsCCSprite* ball) {
    // The frame is open at the bottom: the ball may leave the edge, but only just. Judged on where the
    // body has got to, so the ball rests exactly on the floor instead of a step below.
    ball->updatePosFromPhysics();
    if (ball->getPositionY() < kBallFloorY) ball->setPositionFromSprite({ball->getPositionX(), kBallFloorY});
}

void JoystickGameContainer::joystickMove() {
    if (!mJoystick || !mBall || !mBall->getBody()) return;
    const Vec2 v = mJoystick->getVelocity();
    b2Body* body = mBall->getBody();
    const float m = body->GetMass();
    const b2Vec2 u = body->GetLinearVelocity();
    // Sets the velocity outright, so a released stick stops the ball on the spot.
    body->ApplyLinearImpulse(b2Vec2(m * (kStickSpeed * v.x - u.x), m * (kStickSpeed * v.y - u.y)),
                             body->GetWorldCenter(), true);
}
