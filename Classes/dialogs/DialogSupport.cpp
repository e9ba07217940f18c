// SPDX-License-Identifier: MIT
#include "dialogs/DialogSupport.h"

#include "engine/director.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace dialogs {

// Finds pictures by name, measures the visible area and delays the release of nodes for the
// dialogs. Both picture helpers ask the sprite frame cache first and turn to an image file only
// when no frame has the name, so a frame wins over a file of the same name.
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
    if (!texture) return false;
    // Rectangle and size are reset to the whole texture, since the sprite may still carry those of
    // a smaller frame.
    const engine::Rect full(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    sprite->setTexture(texture);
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
    // The lambda's own Ptr keeps the node alive until the posted call resets it; mutable is needed
    // to change that copy.
    engine::Director::getInstance().post([node]() mutable { node.reset(); });
}

}  // namespace dialogs
