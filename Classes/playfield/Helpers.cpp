// SPDX-License-Identifier: MIT
#include "playfield/Helpers.h"

#include <cstdio>
#include <cstdlib>

#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

// Supplies random draws, the chosen ball skin and its tinting, and text buttons on coloured
// rectangles. Both random functions share the one lrand48() state, so a sign drawn after
// getRandomCount() continues the sequence that call seeded. The skin number getBallName() writes
// into the frame name is what setBallColor() later reads back to decide on tinting.
constexpr int kBallSkins = 48;

}  // namespace

int getRandomCount(int n) {
    if (n < 1) return 0;
    // Seeds range over 0..999999, so two calls within the same microsecond repeat the same draw.
    srand48(static_cast<long>(engine::currentClock().nowMicros() % 1000000));
    return static_cast<int>(lrand48() % n);
}

int getRandomSign() {
    return (lrand48() & 1) ? 1 : -1;
}

std::string getBallName() {
    int skin = MyCCUserDefault::getIntForStringKey("KEY_CURRENT_BALL");
    if (skin < 1 || skin > kBallSkins) skin = 1;  // 0 is a fresh install; anything else absurd falls back too
    char name[32];
    std::snprintf(name, sizeof name, "c_ball%03d.png", skin);
    return name;
}

void setBallColor(engine::Sprite* sprite, const engine::Color3B& colour) {
    if (!sprite) return;
    std::string name;
    if (auto* bodied = dynamic_cast<GamePhysicsCCSprite*>(sprite))
        name = bodied->mFrameName;
    else if (sprite->getDisplayFrame())
        name = sprite->getDisplayFrame()->getName();
    // "c_ball" fills positions 0 to 5; a shorter name has no digits to read, and substr(6) would
    // throw on it.
    if (name.size() <= 6) return;
    // "c_ball042.png" gives "042", read as decimal 42, so that ball keeps its own colours. Text
    // without digits gives 0 and is tinted.
    const int skin = std::atoi(name.substr(6, 3).c_str());
    if (skin >= 39 && skin <= 48) return;
    sprite->setColor(colour);
}

engine::LayerColor* setMenuItemBg(engine::Node* parent, engine::Vec2 position, const engine::Color4B& colour,
                                  float width, float height) {
    auto layer = engine::LayerColor::create(colour, width, height);
    if (!layer || !parent) return nullptr;
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(position);
    parent->addChild(layer);
    return layer;
}

engine::LayerColor* setMenuItem(engine::Node* parent, engine::Menu* menu, const std::string& text,
                                engine::MenuItem::Callback callback, engine::Vec2 position,
                                const engine::Color3B& textColour, const engine::Color4B& bgColour,
                                float width, float height, float fontSize) {
    auto label = engine::Label::create(text, fontList, fontSize);
    if (!label || !menu) return nullptr;
    auto item = engine::MenuItemLabel::create(label, std::move(callback));
    if (!item) return nullptr;
    item->setColor(textColour);
    item->setPosition(position);
    item->setContentSize({width, height});
    // The wider touch box would leave the text in its lower-left corner; keep it centred on the button.
    label->setAnchorPoint({0.5f, 0.5f});
    label->ignoreAnchorPointForPosition(false);
    label->setPosition(width / 2, height / 2);
    // The rectangle joins `parent` and the item joins `menu` at the same coordinates, so they
    // coincide only if both nodes share an origin. With a null parent the item is still added, but
    // null is returned.
    engine::LayerColor* bg = setMenuItemBg(parent, position, bgColour, width, height);
    menu->addChild(item);
    return bg;
}
