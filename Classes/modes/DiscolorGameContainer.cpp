// SPDX-License-Identifier: MIT
#include "modes/DiscolorGameContainer.h"

#include <algorithm>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Runs a three-lane game in which the player takes over the shape type of the ball it scores on,
// so the type to avoid changes with the score. layOut puts the player in lane 1 of 0 to 2 and
// stacks balls in random lanes above; tick brings them down at a speed set by mHeight, playerMeets
// settles a contact and refill tops up the stack. Swipes go from touchMoved to moveToLane under
// two locks: mMoving lasts until the player arrives, mSwiped until the finger lifts. mLines keeps
// just the newest ball, to place the next.
constexpr float kFirstBall = 800;
constexpr float kFillTo = 2272;  // the layout builds two screens ahead
constexpr float kTop = 1136;
constexpr std::array<float, 2> kDividerX{244, 396};
constexpr float kDividerWidth = 4;
}  // namespace

DiscolorGameContainer::DiscolorGameContainer() {
    // Only the falling balls count; the player grazes the frame harmlessly.
    clearMeetings();
    onMeeting(kTagBall, kTagFalling, [this](engine::Node* a, engine::Node* b) { return playerMeets(a, b); });
}

bool DiscolorGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The height is the running sum of 32 a point, not a distance. The speed is 480 points a second at
// 0 and 720 from the 2084th scored ball, where 8 + 0.00006 * 66688 first passes 12.
float DiscolorGameContainer::speedForHeight(float height) {
    const float s = 8 + 0.00006f * height;
    return s > 12 ? 720.0f : 60 * s;
}

// ---- layout ---------------------------------------------------------------------------------------------

void DiscolorGameContainer::layOut() {
    mHeight = 0;
    mLane = 1;
    mMoving = mSwiped = false;
    createContainerBg();

    mPlayer = LineDiscolorSprite::createWithType(kLanePoints[1],
                                                 getRandomCount(LineDiscolorSprite::kTypeCount), true);
    if (mPlayer) {
        mPlayer->addBodyToWorld(mWorld);
        mPlayer->setTag(kTagBall);
        mPlayer->getBody()->SetType(b2_dynamicBody);  // a static ball meets only a moving body
        addChild(mPlayer, 101);
        if (auto halo = engine::Sprite::createWithSpriteFrameName("discolor_1.png")) {
            const engine::Rect box = mPlayer->getBoundingBox();
            halo->setPosition({box.size.width / 2, box.size.height / 2});
            // One beat takes 1.6 s: the halo doubles in size while fading out, shrinks back
            // unseen, and the zero-length fade-in makes it visible again for the next beat.
            auto pulse = engine::Sequence::create(
                engine::Spawn::create(engine::FadeOut::create(0.8f), engine::ScaleBy::create(0.8f, 2.0f)),
                engine::ScaleBy::create(0.8f, 2.0f)->reverse(), engine::FadeIn::create(0.0f));
            halo->runAction(engine::RepeatForever::create(pulse));
            halo->setVisible(false);
            halo->setColor(LineDiscolorSprite::colourOf(mPlayer->getShapeType()));
            mPlayer->addChild(halo, -1);
            mBallHalo = halo;
        }
        mPlayer->setVisible(false);
    }

    mLines.clear();
    while (LineDiscolorSprite* newest = createRandomSprite())
        if (newest->getPositionY() >= kFillTo) break;

    const engine::Color3B style = getCurrentStyleColor();
    for (size_t i = 0; i < mDividers.size(); ++i) {
        // A second layout replaces the dividers; the old ones would otherwise stay on the field
        // beside the new.
        if (mDividers[i]) mDividers[i]->removeFromParent(true);
        mDividers[i] = engine::LayerColor::create({style.r, style.g, style.b, 255}, kDividerWidth, 1136);
        if (!mDividers[i]) continue;
        mDividers[i]->setPosition(kDividerX[i], 0);
        addChild(mDividers[i], 0);
    }
}

void DiscolorGameContainer::onShown() {
    if (mPlayer) mPlayer->setVisible(true);
}

// Only the dividers take the style colour here. The halo is coloured by the player's shape type,
// which decides what a meeting does.
void DiscolorGameContainer::onGameColor(const engine::Color3B& colour) {
    for (auto& divider : mDividers)
        if (divider) divider->setColor(colour);
}

void DiscolorGameContainer::onTeardown() {
    for (auto& divider : mDividers) {
        if (divider) divider->removeFromParent(true);
        divider = nullptr;
    }
    mPlayer = nullptr;
    mBallHalo = nullptr;
}

void DiscolorGameContainer::onCrash(engine::Sprite* sprite) {
    // This also cancels a lane change under way, along with the callback that clears mMoving;
    // layOut resets that flag for the next run.
    if (sprite) sprite->stopAllActions();  // the player stops spinning
    Container::onCrash(sprite);
}

LineDiscolorSprite* DiscolorGameContainer::createRandomSprite() {
    if (!mWorld) return nullptr;
    float y = kFirstBall;
    // Here y is the lower edge of the new ball, and half its height is added once it exists. With
    // balls 60 high the first has its centre at 830 and its top at 860, so the next one's lower
    // edge lies between 910 and 1009.
    if (auto* newest = newestLine<LineDiscolorSprite>())
        y = newest->getPositionY() + newest->getContentSize().height / 2 + 50 + getRandomCount(100);
    const float x = kLanePoints[getRandomCount(3)].x;
    Ptr<LineDiscolorSprite> ball =
        LineDiscolorSprite::createWithType({x, y}, getRandomCount(LineDiscolorSprite::kTypeCount), false);
    if (!ball) return nullptr;
    ball->setPosition(x, y + ball->getContentSize().height / 2);
    ball->addBodyToWorld(mWorld);
    ball->setTag(kTagFalling);
    addChild(ball, 101);
    mLines.clear();
    mLines.emplace_back(ball.get());
    return ball.get();
}

// ---- the finger -----------------------------------------------------------------------------------------

bool DiscolorGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mMoving || mSwiped) return false;
    mLastTouch = convertToNodeSpace(touch->getLocation());
    return true;
}

void DiscolorGameContainer::touchMoved(engine::Touch* touch) {
    if (mMoving || mSwiped || isGameOver() || !isPlaying()) return;  // a finger held through a retry
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // mLastTouch moves only when a swipe is taken, so a slow drag adds up until it passes kSwipe.
    if (p.x - mLastTouch.x > kSwipe) {
        mLastTouch = p;
        moveToLane(std::min(mLane + 1, 2));
    } else if (mLastTouch.x - p.x > kSwipe) {
        mLastTouch = p;
        moveToLane(std::max(mLane - 1, 0));
    }
}

void DiscolorGameContainer::touchEnded(engine::Touch*) {
    // Until this runs touchMoved ignores the finger, so dragging on after a swipe does not carry
    // the player over a second lane.
    mSwiped = false;
}

void DiscolorGameContainer::moveToLane(int lane) {
    // A swipe into the outer edge still moves (to where the ball is) and sounds, as any swipe does.
    mLane = lane;
    mMoving = true;
    mSwiped = true;
    if (mPlayer)
        mPlayer->runAction(
            engine::Sequence::create(engine::MoveTo::create(kLaneChangeTime, kLanePoints[lane]),
                                     engine::CallFunc::create([this] { mMoving = false; })));
    AudioManager::playEffect("sound/swap.mp3");
}

// ---- one frame ------------------------------------------------------------------------------------------

void DiscolorGameContainer::tick(float dt) {
    walkFrame(dt, speedForHeight(mHeight) * dt);
}

Container::Meet DiscolorGameContainer::playerMeets(engine::Node* a, engine::Node* b) {
    auto* player = dynamic_cast<LineDiscolorSprite*>(a);
    auto* ball = dynamic_cast<LineDiscolorSprite*>(b);
    if (!player || !ball) return Meet::Next;
    // The player's own type is the fatal one: after scoring on a ball of type 2 the player is type
    // 2, and meeting another type 2 ends the run.
    if (ball->getShapeType() == player->getShapeType()) return endGame(player, ball);
    reportScore(32);
    mHeight += 32;
    AudioManager::playEffect("sound/score.mp3");
    player->setShapeType(ball->getShapeType());
    if (mBallHalo) mBallHalo->setColor(LineDiscolorSprite::colourOf(player->getShapeType()));
    // Comes last because the ball's type is still read in the lines above.
    removePiece(ball);
    return Meet::Stop;  // one point or one game over a frame
}

void DiscolorGameContainer::refill() {
    auto* newest = newestLine<LineDiscolorSprite>();
    // The next ball's lower edge is at least 50 above the newest one's top, so a ball added as the
    // newest crosses the top edge starts out of sight.
    if (!newest || newest->getPositionY() < kTop) createRandomSprite();
}
