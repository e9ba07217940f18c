// SPDX-License-Identifier: MIT
#include "modes/LineFlappy.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Builds obstacles out of two or three physics sprites and moves the ones that slide. initLine
// picks a random height, speed or turn for the kind, makes the pieces, and hands them to place,
// which gives each its body and adds it to the parent. Rotation and vertical scale are set before
// that. Afterwards slide works on a single part, using the kind, speed and direction stored in it
// rather than the line object.
constexpr float kDesignHeight = 1136;
constexpr float kPipeLow = 230, kSlideLow = 208;
constexpr float kWheelTurnSeconds = 3.5f;
}  // namespace

Ptr<LineFlappy> LineFlappy::createLine(engine::Node* parent, ElementsType kind, b2World* world, Vec2 point) {
    return build<LineFlappy>(parent, kind, world, point);
}

float LineFlappy::getContentHeight() {
    if (!mMain) return 0;
    const engine::Size size = mMain->getContentSize();
    return mType == kWheel ? size.height / 2 : size.width / 2;
}

void LineFlappy::place(GamePhysicsCCSprite* part, Vec2 at, bool boxBody) {
    // slide reads the kind from the part, so a part without it would stand still.
    part->mKind = mType;
    part->setPosition(at);
    if (boxBody)
        part->addBodyBoxToWorld(mWorld);
    else
        part->addBodyToWorld(mWorld);
    mParent->addChild(part, 0);
}

// Two parts of `name` one above the other, the opening between `low` and `high`; scaled to `scaleTo`
// points high when it is not 0.
bool LineFlappy::buildPair(const char* name, float low, float high, float dx, bool boxBody, float scaleTo) {
    // Both pieces must exist before either is placed, so a failure leaves nothing added to the
    // parent.
    if (!(mMain = makePiece(name)) || !(mSecond = makePiece(name))) return false;
    for (GamePhysicsCCSprite* part : {mMain.get(), mSecond.get()}) {
        if (scaleTo > 0 && part->getContentSize().height > 0)
            part->setScaleY(scaleTo / part->getContentSize().height);
        if (mType == kLeftPads) part->setRotation(180);
    }
    // The bounding box includes the vertical scale, the content size does not. With low 330, high
    // 570 and parts 800 high, the centres lie at -70 and 970, and the facing edges meet the
    // opening exactly.
    const float half =
        (scaleTo > 0 ? mMain->getBoundingBox().size.height : mMain->getContentSize().height) / 2;
    place(mMain, {mPoint.x + dx, low - half}, boxBody);
    place(mSecond, {mPoint.x + dx, high + half}, boxBody);
    return true;
}

bool LineFlappy::initLine(engine::Node* parent, ElementsType kind, b2World* world, Vec2 point) {
    begin(parent, kind, world, point);
    const float x = point.x;
    switch (kind) {
        case kPipes: {
            // The random 0 to 599 puts the opening's lower edge between 230 and 829 and its upper
            // edge between 470 and 1069, inside the 1136-point height.
            const float r = static_cast<float>(getRandomCount(600));
            return buildPair("flap_1", r + kPipeLow, r + kPipeLow + kPipeOpening, 20, false, 0);
        }
        case kSlidingPipes: {
            const float r = static_cast<float>(getRandomCount(600));
            if (!buildPair("flap_1", r + kSlideLow, r + kSlideLow + kSlidingOpening, 20, true,
                           kLongPipeHeight))
                return false;
            // Gives 2.0 to 2.9, which slide multiplies by 60, so 120 to 174 points a second. Both
            // parts share speed and direction; otherwise the opening would change its size.
            const float speed = getRandomCount(10) / 10.0f + 2;
            const int direction = (lrand48() & 1) ? 1 : -1;
            for (GamePhysicsCCSprite* part : {mMain.get(), mSecond.get()}) {
                part->mSpeed = speed;
                part->mDirection = direction;
            }
            return true;
        }
        case kBlocks: {
            if (!(mMain = makePiece("flap_3")) || !(mSecond = makePiece("flap_3")) ||
                !(mThird = makePiece("flap_3")))
                return false;
            // 568 is half the design height. With blocks 100 high the step is 328, so the outer
            // two stand at 896 and 240.
            const Vec2 middle(x + 20, 568);
            const float step = mMain->getContentSize().height + kBlockGap;
            place(mMain, middle, false);
            place(mSecond, {middle.x, std::trunc(middle.y + step)}, false);
            place(mThird, {middle.x, std::trunc(middle.y - step)}, false);
            return true;
        }
        case kWheel: {
            if (!(mMain = makePiece("flap_2")) || !(mSecond = makePiece("flap_3")) ||
                !(mThird = makePiece("flap_3")))
                return false;
            const Vec2 centre(x + getContentHeight() / 2, 568);
            place(mMain, centre, false);
            const float turn = (lrand48() & 1) ? 360.0f : -360.0f;
            mMain->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(kWheelTurnSeconds, turn)));
            // Half the wheel plus half a wall, so each wall's end meets the wheel's edge. A wheel
            // 300 high gives 150 + 189 = 339.
            const float reach = mMain->getContentSize().height / 2 + kWallHeight / 2;
            for (GamePhysicsCCSprite* wall : {mSecond.get(), mThird.get()})
                if (wall->getContentSize().height > 0)
                    wall->setScaleY(kWallHeight / wall->getContentSize().height);
            place(mSecond, {centre.x, std::trunc(centre.y + reach)}, true);
            place(mThird, {centre.x, std::trunc(centre.y - reach)}, true);
            return true;
        }
        case kLeftPads:
        case kRightPads: {
            const float r = static_cast<float>(getRandomCount(600));
            if (!buildPair("bounce_1", r + kSlideLow, r + kSlideLow + kSlidingOpening, 0, false, 0))
                return false;
            const bool left = kind == kLeftPads;
            // Left pads go down at 2.0 to 2.9, right pads go up at 3.0 to 3.9.
            const float speed = getRandomCount(10) / 10.0f + (left ? 2 : 3);
            for (GamePhysicsCCSprite* part : {mMain.get(), mSecond.get()}) {
                part->mSpeed = speed;
                part->mDirection = left ? -1 : 1;
            }
            return true;
        }
        default:
            return false;
    }
}

bool LineFlappy::slide(GamePhysicsCCSprite* part, float dt, float dx) {
    const int kind = part->mKind;
    if (kind != kSlidingPipes && kind != kLeftPads && kind != kRightPads) return false;
    Vec2 at = part->getPosition() + Vec2(dx, part->mDirection * part->mSpeed * 60 * dt);
    // For a long pipe half is 426. Going down, it leaves at -426 and returns at 426 + 1136 + 284 =
    // 1846, a jump of 2272, which is two pipes of 852 and two openings of 284. The upward jump,
    // from 1562 to -710, is equally long, so the spacing holds.
    const float half = part->getBoundingBox().size.height / 2;
    // A pair of parts, each followed by its opening, runs round a cycle of its parts' and openings' length.
    if (part->mDirection < 0 && at.y < -half)
        at.y = half + kDesignHeight + kSlidingOpening;
    else if (part->mDirection > 0 && at.y > half + kDesignHeight)
        at.y = -half - kSlidingOpening;
    // Moves the body along with the sprite; the rotation is passed on unchanged so that left pads
    // keep their half turn.
    part->setPositionAndRotationFromSprite(at, part->getRotation());
    return true;
}
