// SPDX-License-Identifier: MIT
#include "modes/GameBVBCCSprite.h"

#include "base/GameTexts.h"

using engine::Ptr;
using engine::Vec2;

// Makes a ball sprite from a frame or an image file, and gives it side walls or a number label on
// request. Both factories return null when the sprite's own init fails.
Ptr<GameBVBCCSprite> GameBVBCCSprite::createWithType(Vec2 position, const std::string& frameName,
                                                     const std::string& shapeName) {
    Ptr<GameBVBCCSprite> sprite(new GameBVBCCSprite());
    if (!sprite->initWithType(position, frameName, shapeName)) return nullptr;
    return sprite;
}

Ptr<GameBVBCCSprite> GameBVBCCSprite::createWithName(Vec2 position, const std::string& fileName,
                                                     const std::string& shapeName) {
    Ptr<GameBVBCCSprite> sprite(new GameBVBCCSprite());
    if (!sprite->initWithName(position, fileName, shapeName)) return nullptr;
    return sprite;
}

void GameBVBCCSprite::addSideWallsToWorld(b2World* world, float width, float height) {
    // A sprite that already has a body keeps it, so a second call adds no further walls.
    if (!world || mBody) return;
    createStaticBody(world);
    const float w = width / PTM_RATIO, h = height / PTM_RATIO;
    for (float x : {0.0f, w}) {
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(x, 0), b2Vec2(x, h));
        b2FixtureDef fixture;
        fixture.shape = &edge;
        mBody->CreateFixture(&fixture);
    }
}

engine::Label* GameBVBCCSprite::countLabel(float points) {
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagCountLabel))) return label;
    constexpr float kFontSize = 40;
    auto made = engine::Label::create("", fontList, kFontSize);
    if (!made) return nullptr;
    made->setColor({0, 0, 0});
    // A child is drawn at its parent's scale, so the inverse cancels it: 24 points on a ball at
    // half scale gives 24 / 40 * 2 = 1.2, shown as 0.6 of the 40 point font.
    const float k = getScale() > 0 ? 1 / getScale() : 1;  // legible on a small ball
    made->setScale(points / kFontSize * k);
    addChild(made, 110, kTagCountLabel);
    return made.get();
}
