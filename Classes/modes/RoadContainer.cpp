// SPDX-License-Identifier: MIT
#include "modes/RoadContainer.h"

#include <vector>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kBuildAheadY = 1136;  // a new object waits just above the top of the screen
constexpr float kLaneChangeTime = 0.15f;
// Tilting and straightening take 0.2 s together, so the car is upright again 0.05 s after the lane
// change ends.
constexpr float kTiltTime = 0.1f;
constexpr float kTiltAngle = 30;

const char* carName(int side) {
    return side == 0 ? "car_1_1" : "car_2_1";
}
const char* circleName(int side) {
    return side == 0 ? "car_1_2" : "car_2_2";
}
const char* squareName(int side) {
    return side == 0 ? "car_1_3" : "car_2_3";
}
}  // namespace

Ptr<RoadContainer> RoadContainer::create() {
    Ptr<RoadContainer> road(new RoadContainer());
    if (!road->init()) return nullptr;
    return road;
}

bool RoadContainer::init() {
    if (!Layer::init()) return false;
    setContentSize({kWidth, kHeight});
    // The world must exist before initGame, which puts the bodies of the car and the objects into
    // it.
    openWorld();
    return true;
}

float RoadContainer::laneX(bool random) const {
    // The cars start in their road's left lane; each object comes down either lane.
    return !random || getRandomCount(2) == 0 ? kWidth / 4 : 3 * kWidth / 4;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void RoadContainer::initGame(int side) {
    mTotal = 0;
    mOver = false;
    // Until readyGo sets this, tickB2World and checkTouch return at once.
    mStarted = false;
    mCountdown = 3;
    mSide = side;

    // A plain pointer: the car is kept alive as a child of the road. It stays null when the
    // picture cannot be made, so later uses test it.
    mCar = nullptr;
    if (auto car = GamePhysicsCCSprite::createWithType({laneX(false), kCarY},
                                                       std::string(carName(side)) + ".png", carName(side))) {
        car->addBodyToWorld(mWorld);
        car->getBody()->SetType(b2_dynamicBody);
        car->setTag(kTagCar);
        addChild(car, 101);
        mCar = car;
    }

    mObjects = nullptr;
    if (createRandomSprite()) {
        // Fills two screen heights (2 x 1136) in advance. Each object stands at least 400 above
        // the one before, so the loop ends; the break covers an object that cannot be made, which
        // would leave the height unchanged for ever.
        while (mObjects->getPositionY() < 2272)
            if (!createRandomSprite()) break;
    }
    if (mCar) mCar->setVisible(false);

    const engine::Color3B c = getStyleTableColor(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE));
    const engine::Color4B colour(c.r, c.g, c.b, 255);
    const struct { float x, width; } lines[] = {{-4, 4}, {160, 3}, {320, 4}};
    for (const auto& line : lines) {
        if (auto layer = engine::LayerColor::create(colour, line.width, kHeight)) {
            layer->setPosition(line.x, 0);
            addChild(layer, 0);
        }
    }
}

void RoadContainer::onStartGame() {
    // Updates start here, but each one returns early until readyGo.
    scheduleUpdate();
    if (mCar) mCar->setVisible(true);
}

void RoadContainer::readyGo() {
    // Undoes the pause left by showGameOver or setOver. It does not clear mOver, so after a
    // finished run initGame has to come first.
    resumeSchedulerAndActions();
    mStarted = true;
}

// Unlike showGameOver, this does not call the listener, so the listener can freeze a road without
// being called back.
void RoadContainer::setOver() {
    mOver = true;
    pauseSchedulerAndActions();
}

void RoadContainer::restartGame() {
    destroyAllBodies();
    // Both pointers go together with the bodies. Nothing is rebuilt here; the next run's car and
    // objects come from initGame.
    mCar = nullptr;
    mObjects = nullptr;
}

void RoadContainer::showGameOver(GamePhysicsCCSprite* sprite) {
    // The argument serves only as a flag: a crash passes a sprite and gets a burst at the car's
    // front edge, a missed circle passes null and gets none.
    if (sprite && mCar)
        crashBurst(this, mCar->getPosition() + Vec2(0, mCar->getContentSize().height / 2), 102);
    // Set before the listener is told, so a listener that asks isOver already gets true.
    mOver = true;
    pauseSchedulerAndActions();
    if (mListener) mListener->onGameOver();
}

// ---- objects --------------------------------------------------------------------------------------------

GamePhysicsCCSprite* RoadContainer::createObject(bool circle, Vec2 position) {
    const std::string name = circle ? circleName(mSide) : squareName(mSide);
    auto object = GamePhysicsCCSprite::createWithType(position, name + ".png", name);
    if (!object) return nullptr;
    object->addBodyToWorld(mWorld);
    object->setTag(circle ? kTagCircle : kTagSquare);
    addChild(object, 101);
    // Replaces the reference to the previous object, which stays a child of the road and goes on
    // scrolling.
    mObjects = object;
    return object;
}

GamePhysicsCCSprite* RoadContainer::createRandomSprite() {
    // Only the first object uses this height, 1180 to 1279. Later ones are measured from the
    // newest: one 80 high at 1130 puts the next at 1610 to 1809.
    float y = 1180 + getRandomCount(100);
    if (mObjects)
        y = mObjects->getContentSize().height + mObjects->getPositionY() + 400 + getRandomCount(200);
    const bool circle = getRandomCount(2) == 0;
    return createObject(circle, {laneX(true), y});
}

// ---- one frame ------------------------------------------------------------------------------------------

void RoadContainer::missCircle(GamePhysicsCCSprite* circle) {
    showGameOver(nullptr);
    auto blink = engine::Sequence::create(engine::FadeOut::create(0.1f), engine::FadeIn::create(0.1f));
    // Run by the circle itself, not by the road that has just been paused. Three rounds of 0.2 s
    // last 0.6 s.
    circle->runAction(engine::Repeat::create(blink, 3));
    AudioManager::playEffect("sound/die2.mp3");
}

void RoadContainer::tickB2World(float dt) {
    if (!mWorld || !mStarted || mOver) return;
    // Taken before this frame's pickup, which therefore speeds up only the next frame. At 720
    // points per second and 1/60 s the step is 12 points.
    const float step = speedForTotal(mTotal) * dt;
    // Without a car the limit lies so low that no circle can count as missed.
    const float carBottom = mCar ? mCar->getPositionY() - mCar->getContentSize().height / 2 : -1e9f;

    // A road is a world inside the 2CARS playfield, not a playfield: it walks with the field's helpers.
    std::vector<Ptr<GamePhysicsCCSprite>> passed;
    Ptr<GamePhysicsCCSprite> missed;
    scrollBodies(
        step, passed,
        [](GamePhysicsCCSprite* sprite) {
            // The car is moved by its lane-change actions; its body follows.
            const bool held = sprite->getTag() == kTagCar || sprite->getTag() == kTagContainerBg;
            if (held) followSprite(sprite);
            return held;
        },
        [&](GamePhysicsCCSprite* sprite) {
            // A collected circle is hidden, so it cannot be missed later. The whole circle must be
            // below the car: with a car 100 high at 300 the limit is 250, and a circle 60 high is
            // missed once its centre is under 220.
            if (!missed && sprite->getTag() == kTagCircle && sprite->isVisible() &&
                sprite->getPositionY() + sprite->getContentSize().height / 2 < carBottom)
                missed = sprite;
        });
    // Told after the walk: the miss pauses this road and may freeze the other one.
    if (missed) missCircle(missed);

    // Stepped after the scroll so that contacts reflect this frame's positions. It also runs after
    // a miss; the mOver tests below then prevent a pickup or a second game over.
    stepWorld(dt);

    engine::Node* other = nullptr;
    if (findContactWithTag(kTagCar, &other)) {
        if (other->getTag() == kTagCircle) {
            // A run that has just ended scores nothing more.
            if (other->isVisible() && !mOver) {
                // Hiding it makes the pickup count once, though the contact may last several
                // frames.
                other->setVisible(false);
                if (mListener) mListener->onUpdateHeight(32);
                mTotal += 32;
                AudioManager::playEffect("sound/score.mp3");
            }
        } else if (!mOver) {
            showGameOver(mCar);
        }
    }

    // Destroyed only now, when the walk, the world step and the contact lookup no longer need
    // these sprites or their bodies.
    for (auto& sprite : passed) sprite->destroyBrick();

    // One new object a frame is enough: even at 1200 points per second a 1/60 s frame scrolls 20
    // points, while objects stand over 400 apart.
    if (mObjects && mObjects->getPositionY() < kBuildAheadY) createRandomSprite();
}

// ---- the finger -----------------------------------------------------------------------------------------

void RoadContainer::checkTouch(engine::Touch* touch) {
    if (!touch || !mStarted || mOver || !mCar) return;
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (!(p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight)) return;
    // Judged by where the car is now, not where it was heading: a tap at x 100 on the way right
    // still sends it right, a tap past 160 sends it back.
    const bool toRight = mCar->getPositionX() < kWidth / 2;
    const Vec2 target{toRight ? 3 * kWidth / 4 : kWidth / 4, kCarY};
    // Ends a lane change in progress so that two moves do not pull at the car. A half-finished
    // tilt is harmless because the new turn also ends at 0.
    mCar->stopAllActions();
    auto turn =
        engine::Sequence::create(engine::RotateTo::create(kTiltTime, toRight ? kTiltAngle : -kTiltAngle),
                                 engine::RotateTo::create(kTiltTime, 0));
    mCar->runAction(engine::Spawn::create(engine::MoveTo::create(kLaneChangeTime, target), turn));
}
