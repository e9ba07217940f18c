// SPDX-License-Identifier: MIT
#include "modes/LineMatchSprite.h"

#include "base/StyleColors.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Builds two kinds of piece from one symbol type: a plate with the symbol as a child, or the bare
// symbol as the physics sprite itself. The type indexes both the names here and the colours in
// symbolColour, so the two tables must keep the same order. A shape locks its random colour, while
// a tile stays open to setColor.
const char* const kNames[LineMatchSprite::kTypeCount] = {"match_square", "match_circle", "match_triangle",
                                                         "match_hexagon"};
constexpr float kTileScale = 0.95f;
constexpr float kSymbolScale = 0.85f;
}  // namespace

engine::Color3B LineMatchSprite::symbolColour(int type) {
    static const engine::Color3B colours[kTypeCount] = {
        {255, 0, 0}, {255, 127, 0}, {0, 0, 255}, {241, 220, 15}};
    return (type >= 0 && type < kTypeCount) ? colours[type] : engine::Color3B(255, 255, 255);
}

Ptr<LineMatchSprite> LineMatchSprite::createWithType(Vec2 position, int type, bool tile) {
    Ptr<LineMatchSprite> sprite(new LineMatchSprite());
    if (!sprite->initWithType(position, type, tile)) return nullptr;
    return sprite;
}

bool LineMatchSprite::initWithType(Vec2 position, int type, bool tile) {
    // Keeps the index into kNames within its four entries.
    if (type < 0 || type >= kTypeCount) return false;
    const std::string name = kNames[type];
    mTile = tile;
    if (tile) {
        auto symbol = engine::Sprite::createWithSpriteFrameName(name + "_1.png");
        if (!symbol || !GamePhysicsCCSprite::initWithType(position, "match_bg.png", "match_bg")) return false;
        setTag(kTagMatchTile);
        setScale(kTileScale);
        // The content size ignores the tile's own scale, as child positions need. The symbol's
        // scale multiplies with the tile's: 0.85 * 0.95 = 0.8075 on screen.
        const engine::Size size = getContentSize();
        symbol->setPosition({size.width / 2, size.height / 2});
        symbol->setScale(kSymbolScale);
        symbol->setColor(symbolColour(type));
        addChild(symbol);
    } else {
        if (!GamePhysicsCCSprite::initWithType(position, name + ".png", name)) return false;
        setTag(kTagMatchShape);
        GamePhysicsCCSprite::setColor(getStyleTableColor(getRandomCount(kStyleCount)));
        mOwnColour = true;
    }
    // Set last, so a piece that failed to build keeps type -1.
    mType = type;
    return true;
}

void LineMatchSprite::setColor(const engine::Color3B& colour) {
    if (!mOwnColour) GamePhysicsCCSprite::setColor(colour);
}
