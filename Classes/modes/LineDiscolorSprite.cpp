// SPDX-License-Identifier: MIT
#include "modes/LineDiscolorSprite.h"

#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/Helpers.h"

using engine::Ptr;

namespace {
constexpr engine::Color3B kColours[LineDiscolorSprite::kTypeCount] = {
    {253, 101, 114}, {93, 33, 203}, {173, 203, 33}};
constexpr float kPlayerHeight = 80, kFallingHeight = 50;
}  // namespace

// A type outside the table, such as the initial -1, gives white instead of reading past the array.
engine::Color3B LineDiscolorSprite::colourOf(int shapeType) {
    // The player's ball and the falling ones share each colour, darkened where it would not stand out 3:1.
    return shapeType >= 0 && shapeType < kTypeCount ? getKillerColor(kColours[shapeType])
                                                    : engine::Color3B(255, 255, 255);
}

Ptr<LineDiscolorSprite> LineDiscolorSprite::createWithType(engine::Vec2 point, int shapeType, bool isPlayer) {
    Ptr<LineDiscolorSprite> sprite(new LineDiscolorSprite());
    if (!sprite->initWithType(point, shapeType, isPlayer)) return nullptr;
    return sprite;
}

bool LineDiscolorSprite::initWithType(engine::Vec2 point, int shapeType, bool isPlayer) {
    if (!GamePhysicsCCSprite::initWithType(point, getBallName(), isPlayer ? "discolor_1" : "discolor_2"))
        return false;
    setShapeType(shapeType);
    // Each ball makes a full turn in three seconds, clockwise or counterclockwise at random.
    const float turn = getRandomCount(2) == 0 ? 360.0f : -360.0f;
    runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, turn)));
    const float height = getContentSize().height;
    // Scaled by the picture's own height, so every skin ends up the same size: one 100 high gets
    // 0.8 for the player and 0.5 when falling.
    if (height > 0) setScale((isPlayer ? kPlayerHeight : kFallingHeight) / height);
    return true;
}

// Goes straight to the base setColor, because the override below drops tints once a type is set.
// Changing the type therefore recolours the ball at once.
void LineDiscolorSprite::setShapeType(int shapeType) {
    mShapeType = shapeType;
    GamePhysicsCCSprite::setColor(colourOf(shapeType));
}

// Outside tints pass only while no type has been given.
void LineDiscolorSprite::setColor(const engine::Color3B& colour) {
    if (mShapeType < 0) GamePhysicsCCSprite::setColor(colour);
}
