// SPDX-License-Identifier: MIT
#include "engine/sprite.h"

#include "engine/log.h"

namespace engine {

Sprite::Sprite() = default;

Ptr<Sprite> Sprite::create() {
    Ptr<Sprite> s(new Sprite());
    if (!s->init()) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::create(const std::string& imageFile) {
    Ptr<Sprite> s(new Sprite());
    if (!s->initWithFile(imageFile)) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Ptr<Sprite> s(new Sprite());
    if (!s->initWithSpriteFrameName(frameName)) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Ptr<Sprite> s(new Sprite());
    if (!s->initWithSpriteFrame(frame)) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2{}, texture->getContentSize()));
}

Ptr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    Ptr<Sprite> s(new Sprite());
    if (!s->initWithTexture(texture, rectInPixels)) return nullptr;
    return s;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* t = TextureCache::getInstance().addImage(imageFile);  // logs when missing
    if (!t) return false;
    return initWithTexture(t, Rect(Vec2{}, t->getContentSize()));
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!f) {
        logError("sprite: unknown sprite frame '" + name + "'");
        return false;
    }
    return initWithSpriteFrame(f);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
    mFrame = frame;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    if (!texture) return false;
    if (!init()) return false;
    mTexture = texture;
    setTextureRect(rectInPixels);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    mFrame = frame;
    mTexture = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == mTexture.get() && frame->getRect() == mRect;
}

void Sprite::setTexture(Texture2D* texture) {
    // Keeps the rectangle unless there was no picture yet, as a first texture should show whole.
    bool hadNone = !mTexture;
    mTexture = texture;
    mFrame = nullptr;
    if (texture && hadNone && mRect.size == Size()) setTextureRect(Rect(Vec2{}, texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    mRect = rectInPixels;
    setContentSize(rectInPixels.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!mTexture || mRect.size.width <= 0 || mRect.size.height <= 0) return;
    const float tw = float(mTexture->getPixelsWide()), th = float(mTexture->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    const float w = mContentSize.width, h = mContentSize.height;
    float u0 = mRect.getMinX() / tw, u1 = mRect.getMaxX() / tw;
    // Texture rows run top down, node space bottom up.
    float vTop = mRect.getMinY() / th, vBottom = mRect.getMaxY() / th;
    if (mFlipX) std::swap(u0, u1);
    if (mFlipY) std::swap(vTop, vBottom);
    float a = opacity * 255.0f;
    Color4B c{mColor.r, mColor.g, mColor.b, uint8_t(a < 0 ? 0 : a > 255 ? 255 : a + 0.5f)};
    Vertex q[4];
    q[0] = {nodeToWorld.apply({0, 0}), c, u0, vBottom};
    q[1] = {nodeToWorld.apply({w, 0}), c, u1, vBottom};
    q[2] = {nodeToWorld.apply({0, h}), c, u0, vTop};
    q[3] = {nodeToWorld.apply({w, h}), c, u1, vTop};
    renderer.drawQuad(mTexture.get(), q, mBlend);
}

// --- batch node -------------------------------------------------------------------------------------------

Ptr<SpriteBatchNode> SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
    Ptr<SpriteBatchNode> b(new SpriteBatchNode());
    if (!b->initWithFile(imageFile, capacity)) return nullptr;
    return b;
}

bool SpriteBatchNode::initWithFile(const std::string& imageFile, unsigned capacity) {
    if (!Node::init()) return false;
    Texture2D* t = TextureCache::getInstance().addImage(imageFile);
    if (!t) return false;
    mTexture = t;
    mCapacity = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* s = dynamic_cast<Sprite*>(child);
    if (s && s->getTexture() && s->getTexture() != mTexture.get() && !mWarned) {
        mWarned = true;
        logWarning("sprite batch: a child uses another texture; it is drawn anyway");
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
