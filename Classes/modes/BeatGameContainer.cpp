// SPDX-License-Identifier: MIT
#include "modes/BeatGameContainer.h"

#include <algorithm>

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Keeps one ball in the air with kicks, inside a box that has a top and two sides but no bottom.
// layOut switches gravity off and builds the ball and the wall body. A tap on the ball goes
// through touchBegan to beginPlay and then kick, and onPlay turns gravity on. From then on the
// physics body owns the ball's position: tick copies it to the sprite, tests for the drop and then
// steps the world.
constexpr float kBallY = 400;
}  // namespace

BeatGameContainer::BeatGameContainer() {
    // The ball bounces off the walls and the top; only sinking ends the game.
    clearMeetings();
}

bool BeatGameContainer::init() {
    if (!Container::init()) return false;
    // On a screen narrower than the field the side walls stand at the screen's edges, so the ball never
    // bounces out of sight.
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    setContentSize({std::min(visible.width, getContentSize().width), getContentSize().height});
    enableTargetedTouches(getTouchPriority());
    return true;
}

void BeatGameContainer::layOut() {
    // An earlier run leaves the world at kGravity, so a new layout must clear it or the ball would
    // fall before the first kick.
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));
    auto ball = GamePhysicsCCSprite::createWithType({getContentSize().width / 2, kBallY}, "beat.png", "beat");
    if (ball) {
        ball->addBodyToWorld(mWorld);
        if (ball->getBody()) ball->getBody()->SetType(b2_dynamicBody);
        ball->setTag(kTagBall);
        addChild(ball, 101);
        const float turn = getRandomCount(2) == 1 ? 360.0f : -360.0f;
        ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, turn)));
        ball->setVisible(false);
        mBall = ball;
        mBalls.push_back(ball);
    }
    mLines.clear();

    // Frees the walls of an earlier layout before mWalls is overwritten.
    onTeardown();
    b2BodyDef def;
    // A default body definition is static, so neither gravity nor the ball moves the walls.
    mWalls = mWorld->CreateBody(&def);
    const engine::Size size = getContentSize();
    const float w = size.width / PTM_RATIO, h = size.height / PTM_RATIO;
    // Top, left and right, in metres with the origin at the lower left corner.
    const b2Vec2 edges[3][2] = {{{0, h}, {w, h}}, {{0, 0}, {0, h}}, {{w, 0}, {w, h}}};
    for (const auto& edge : edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(edge[0], edge[1]);
        mWalls->CreateFixture(&shape, 0);
    }
}

void BeatGameContainer::onTeardown() {
    if (mWalls && mWorld) mWorld->DestroyBody(mWalls);
    // Cleared so that a second teardown does not destroy the same body twice.
    mWalls = nullptr;
}

bool BeatGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !mBall) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    if (!mBall->containsPoint(touch->getLocation())) return false;
    // Must come before the kick: a refused start leaves the ball untouched and scores nothing.
    if (!beginPlay()) return false;
    kick();
    AudioManager::playEffect("sound/swap.mp3");
    reportScore(32);
    return true;
}

void BeatGameContainer::onPlay() {
    reportTip(false, "");
    mWorld->SetGravity(b2Vec2(0, kGravity));
}

void BeatGameContainer::kick() {
    b2Body* body = mBall->getBody();
    if (!body) return;
    // The side is -1 or 1 and the push 0 to 4. With side -1, push 3 and a ball falling at 6, the
    // impulse adds 19 m/s upward and the ball leaves at (-3, 13).
    const int side = getRandomCount(2) * 2 - 1;
    const int push = getRandomCount(kSidewaysSteps);
    const b2Vec2 v = body->GetLinearVelocity();
    const float m = body->GetMass();
    // Sets the velocity outright: every kick sends the ball up as fast, whatever it was doing.
    body->ApplyLinearImpulse(b2Vec2(m * (push * side - v.x), m * (kKickSpeed - v.y)), body->GetWorldCenter(),
                             true);
}

void BeatGameContainer::tick(float dt) {
    walkFrame(dt, 0);
}

void BeatGameContainer::movePiece(GamePhysicsCCSprite* sprite, float, float) {
    if (sprite->getTag() != kTagBall) {
        followSprite(sprite);
        return;
    }
    // The body flies and bounces; the spin is the sprite's own.
    sprite->updatePosFromPhysics();
    if (sprite->getPositionY() < sprite->getContentSize().height / 2) showGameOver(sprite);
}
