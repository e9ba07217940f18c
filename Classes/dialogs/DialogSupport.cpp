// SPDX-License-Identifier: MIT
#include "dialogs/DialogSupport.h"

#include "base/GameTexts.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace dialogs {

// Helpers that find pictures, size dialog roots and build buttons for the dialogs. Picture lookups
// try the loaded sprite frames first and then fall back to an image file of the same name.
// Failures come back as null or false, so callers can carry on without the picture.
engine::Ptr<engine::Sprite> createSprite(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

bool setImage(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return false;
    if (auto* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        sprite->setDisplayFrame(frame);
        return true;
    }
    auto* texture = engine::TextureCache::getInstance().addImage(name);
    // Leaves before the sprite is touched, so a failed load keeps the old picture.
    if (!texture) return false;
    const engine::Rect full(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    sprite->setTexture(texture);
    // The sprite may still have the rectangle of an earlier frame; a 200 x 100 file needs 0, 0,
    // 200, 100 to show whole.
    sprite->setTextureRect(full);
    sprite->setContentSize(full.size);
    return true;
}

float visibleWidth() {
    return engine::Director::getInstance().getVisibleSize().width;
}

void fillVisibleArea(engine::Node* root) {
    if (root) root->setContentSize(engine::Director::getInstance().getVisibleSize());
}

void releaseLater(engine::Ptr<engine::Node> node) {
    if (!node) return;
    // The posted lambda holds its own reference, which keeps the node alive until it runs; mutable
    // is needed for reset() to change that captured copy.
    engine::Director::getInstance().post([node]() mutable { node.reset(); });
}

engine::MenuItem* addTextButton(engine::Menu* menu, const std::string& text, const char* normal,
                                const char* pressed, engine::Vec2 at, engine::MenuItem::Callback cb) {
    if (!menu) return nullptr;
    auto label = engine::Label::create(text, fontList, 45);
    // The callback is passed by copy here because the fallback below may still need it.
    engine::Ptr<engine::MenuItem> button = engine::MenuItemImage::create(normal, pressed, cb);
    if (!button) {
        // The picture loader has said which file failed.
        constexpr float kWidth = 260, kHeight = 90;
        auto box = engine::LayerColor::create(engine::Color4B(60, 60, 60, 255), kWidth, kHeight);
        if (!box) return nullptr;
        button = engine::MenuItemLabel::create(box.get(), std::move(cb));
        if (!button) return nullptr;
        button->setAnchorPoint({0.5f, 0.5f});
    }
    if (label) {
        const engine::Size s = button->getContentSize();
        // Half the button's size centres the text on either kind: 130, 45 on the plain box.
        label->setPosition(s.width / 2, s.height / 2);
        button->addChild(label, 1);
    }
    button->setPosition(at);
    menu->addChild(button);
    // The menu holds the button from here on, so the returned pointer is for access and carries no
    // ownership.
    return button.get();
}

}  // namespace dialogs
