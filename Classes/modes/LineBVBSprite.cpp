// SPDX-License-Identifier: MIT
#include "modes/LineBVBSprite.h"

#include <string>

#include "base/GameTexts.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kFoodHeight = 40;
constexpr float kFoodLabel = 26;  // points: the number stays legible on a small ball
const engine::Color3B kFoodColour(173, 203, 33);
}  // namespace

Ptr<LineBVBSprite> LineBVBSprite::createWithType(Vec2 position, int kind, int value) {
    Ptr<LineBVBSprite> sprite(new LineBVBSprite());
    if (!sprite->initWithType(position, kind, value)) return nullptr;
    return sprite;
}

// The kind picks the picture and outline first, so an unknown kind fails before the base class is
// set up. The labels start empty and get their number from setScore at the end.
bool LineBVBSprite::initWithType(Vec2 position, int kind, int value) {
    std::string frame, shape;
    if (isBlock(kind)) {
        frame = "bvb_1.png", shape = "bvb_1";
    } else if (kind == kBVBDivider) {
        frame = "bvb_2.png", shape = "bvb_2";
    } else if (kind == kBVBTallDivider) {
        frame = "bvb_3.png", shape = "bvb_3";
    } else if (isFood(kind)) {
        frame = getBallName(), shape = kind == kBVBFood ? "ball_normal" : "ball_arcade";
    } else {
        return false;
    }
    if (!GamePhysicsCCSprite::initWithType(position, frame, shape)) return false;
    // Set before the labels are made, because fitLabel reads it to decide where the number goes.
    mKindOf = kind;
    setTag(kind);

    const engine::Size size = getContentSize();
    if (isBlock(kind)) {
        const engine::Color3B colour = getStyleTableColor(getRandomCount(kStyleCount));
        paint(colour);
        const engine::Color3B digits = digitColourOn(colour);
        // A soft shadow under a white number gives it an edge; a black one needs none.
        if (auto shadow = engine::Label::create("", fontList, 50)) {
            shadow->setColor({0, 0, 0});
            shadow->setOpacity(110);
            shadow->setPosition({size.width / 2 + 3, size.height / 2 - 3});
            // Digits are either white or black, so the red channel alone tells them apart.
            shadow->setVisible(digits.r == 255);
            addChild(shadow, 109);
            mShadowLabel = shadow.get();
        }
        if (auto label = engine::Label::create("", fontList, 50)) {
            label->setColor(digits);
            label->setPosition({size.width / 2, size.height / 2});
            addChild(label, 110);
            mValueLabel = label.get();
        }
    } else if (isFood(kind)) {
        // A picture 80 high gets scale 0.5; the check avoids dividing by zero.
        if (size.height > 0) setScale(kFoodHeight / size.height);
        // Tinted before the flag goes up, since setColor ignores every call after that.
        setBallColor(this, kFoodColour);
        mOwnColour = true;
        if (auto label = engine::Label::create("", fontList, 40)) {
            label->setColor({0, 0, 0});
            if (kind == kBVBSnakeFood) {
                auto pulse = engine::Sequence::create(engine::ScaleBy::create(1.0f, 1.5f),
                                                      engine::ScaleBy::create(1.0f, 1.5f)->reverse());
                label->runAction(engine::RepeatForever::create(pulse));
            }
            addChild(label, 110);
            mValueLabel = label.get();
            fitLabel(kFoodLabel);
        }
    } else {
        paint({0, 0, 0});
    }
    setScore(value);
    return true;
}

engine::Color3B LineBVBSprite::digitColourOn(const engine::Color3B& block) {
    const engine::Color3B white(255, 255, 255), black(0, 0, 0);
    return contrastRatio(white, block) >= kKillerContrast ? white : black;
}

// The label is a child and shrinks with the ball, so its scale must undo the ball's. At ball scale
// 0.5, k is 2 and 26 points give a label scale of 26 / 40 * 2 = 1.3; a 40 point font then shows at
// 40 * 1.3 * 0.5 = 26. Chain food has its label centred (13 + 4) * 2 = 34 content units above the
// top edge, 17 as shown.
void LineBVBSprite::fitLabel(float points) {
    if (!mValueLabel || getScale() <= 0) return;
    const engine::Size size = getContentSize();
    const float k = 1 / getScale();  // content units per shown point
    mValueLabel->setScale(points / 40 * k);
    // above the ball for the chain's food, on it for the snake's
    mValueLabel->setPosition(
        {size.width / 2, mKindOf == kBVBFood ? size.height + (points * 0.5f + 4) * k : size.height / 2});
}

// Calls the base directly, so it can recolour a piece whose own setColor is already locked.
void LineBVBSprite::paint(const engine::Color3B& colour) {
    GamePhysicsCCSprite::setColor(colour);
    mOwnColour = true;
}

void LineBVBSprite::setColor(const engine::Color3B& colour) {
    if (!mOwnColour) GamePhysicsCCSprite::setColor(colour);
}

void LineBVBSprite::setScore(int value) {
    mValue = value;
    updateScoreLable(value);
}

// Changes only the text, not mValue. Dividers have no labels and food has no shadow, hence the
// checks.
void LineBVBSprite::updateScoreLable(int value) {
    if (mValueLabel) mValueLabel->setString(std::to_string(value));
    if (mShadowLabel) mShadowLabel->setString(std::to_string(value));
}
