// SPDX-License-Identifier: MIT
#include "modes/AvoidGameContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
const ElementsType kKinds[] = {0,  3,  5,  7,  9,  57, 58, 13, 20, 28, 29, 30, 31, 32, 33, 36, 37, 27, 38,
                               35, 34, 39, 41, 42, 43, 4,  44, 45, 46, 48, 49, 50, 51, 52, 53, 47, 54};
constexpr TrackSpec kTrack{500, kKinds, static_cast<int>(std::size(kKinds))};
constexpr TrackBall kBall{{320, 300}, "ball_follow", 50, false};
constexpr int kCircleZ = 200;
constexpr int kFewestCircles = 3;
constexpr int kMostCircles = 12;
}  // namespace

AvoidGameContainer::AvoidGameContainer() : FingerTrackContainer(kTrack, kSpeed, kBall) {}

int AvoidGameContainer::circleTargetFor(float distance) {
    const int score = static_cast<int>(distance / 32);
    return std::min(kMostCircles, static_cast<int>(kFewestCircles + 8.0f * score / 100));
}

// ---- life cycle -----------------------------------------------------------------------------------------

void AvoidGameContainer::layOut() {
    removeCircles();
    mCircleTarget = 8;
    FingerTrackContainer::layOut();
    int style = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE);
    if (style < 0 || style >= kStyleCount) style = 0;  // as the colouring reads it
    // The next colour of the table, so the circles stand apart from the walls; black for a custom style.
    mCircleColour = style == kCustomStyle ? 0 : style + 1;
}

void AvoidGameContainer::onCrash(engine::Sprite* sprite) {
    FingerTrackContainer::onCrash(sprite);
    removeCircles();
}

void AvoidGameContainer::removeCircles() {
    for (auto it = mCircles.rbegin(); it != mCircles.rend(); ++it) (*it)->removeFromParent(true);
    mCircles.clear();
}

engine::Sprite* AvoidGameContainer::addCircle(Vec2 pivot) {
    auto circle = engine::Sprite::createWithSpriteFrameName("circle.png");
    if (!circle) return nullptr;
    circle->setTag(kTagAvoidCircle);
    circle->setPosition(pivot);
    circle->setColor(getKillerColor(getStyleTableColor(mCircleColour)));  // a hit ends the game
    addChild(circle, kCircleZ);
    // The picture hangs 1.5 to 3.5 of its heights above the pivot and swings round it.
    circle->setAnchorPoint({0.5f, -1.5f - getRandomCount(2000) / 1000.0f});
    circle->setRotation(static_cast<float>(getRandomCount(361)));
    const float turn = getRandomCount(2) != 0 ? -360.0f : 360.0f;
    const float period = 2.5f + getRandomCount(2000) / 1000.0f;
    circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(period, turn)));
    mCircles.emplace_back(circle.get());
    return circle;
}

// ---- one frame ------------------------------------------------------------------------------------------

void AvoidGameContainer::tick(float dt) {
    const float step = scrollTrack(dt, currentSpeed());
    // Circles have no bodies: the base's walk neither moves, meets nor culls them.
    for (auto& circle : mCircles) circle->setPositionY(circle->getPositionY() - step);
    if (!isGameOver() && aCircleHitsTheBall()) showGameOver(mBall);
    removePassedCircles();
    mCircleTarget = circleTargetFor(mDistance);
    // Circles join only while the ball is dragged, from above the top of the screen.
    while (!isGameOver() && mTouching && static_cast<int>(mCircles.size()) < mCircleTarget)
        if (!addCircle({static_cast<float>(getRandomCount(640)), 1136.0f + getRandomCount(400)})) break;
}

bool AvoidGameContainer::aCircleHitsTheBall() const {
    if (!mBall) return false;
    // The ball as drawn, 50 points: its skin picture is larger and shown scaled down.
    const float ballHalf = mBall->getContentSize().width * std::fabs(mBall->getScaleX()) / 2;
    const Vec2 at = mBall->getPosition();
    for (const auto& circle : mCircles) {
        const engine::Rect box = circle->getBoundingBox();
        const Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        const float reach = ballHalf + circle->getContentSize().width / 2;
        if (at.distance(centre) < reach) return true;
    }
    return false;
}

void AvoidGameContainer::removePassedCircles() {
    for (size_t i = mCircles.size(); i-- > 0;) {
        engine::Sprite* circle = mCircles[i].get();
        const int angle = std::abs(static_cast<int>(circle->getRotation()) % 360);
        const float h = circle->getContentSize().height;
        // Swung under its pivot, where it hangs off the bottom of the screen.
        const bool below = circle->getPositionY() + circle->getAnchorPoint().y * h < -h / 2;
        if (angle >= 91 && angle <= 269 && below) {
            circle->removeFromParent(true);
            mCircles.erase(mCircles.begin() + static_cast<long>(i));
        }
    }
}
