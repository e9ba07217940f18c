// SPDX-License-Identifier: MIT
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace engine {

namespace {
// The set cells of [c0, c1) x [r0, r1) as few rectangles: runs of set cells a row, grown downwards while
// the next row has the same run. `emit(c0, c1, rTop, rEnd)` gets each, in cells.
template <class IsSet, class Emit>
void coverSetCells(int c0, int c1, int r0, int r1, IsSet isSet, Emit emit) {
    struct Open {
        int c0, c1, r0;
    };
    // Kept between calls: this runs for every cut picture every frame, on the drawing thread.
    thread_local std::vector<Open> open, next;
    open.clear();
    for (int r = r0; r <= r1; ++r) {
        next.clear();
        if (r < r1) {
            for (int c = c0; c < c1;) {
                if (!isSet(r, c)) {
                    ++c;
                    continue;
                }
                int e = c;
                while (e < c1 && isSet(r, e)) ++e;
                next.push_back({c, e, r});
                c = e;
            }
        }
        for (const Open& o : open) {
            auto same = std::find_if(next.begin(), next.end(),
                                     [&](const Open& n) { return n.c0 == o.c0 && n.c1 == o.c1; });
            if (same != next.end()) {
                same->r0 = o.r0;
            } else {
                emit(o.c0, o.c1, o.r0, r);
            }
        }
        open.swap(next);
    }
}
}  // namespace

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
    if (renderer.quickDrawing() && drawShownTiles(renderer, q)) return;
    renderer.drawQuad(mTexture.get(), q, mBlend);
}

bool Sprite::drawShownTiles(Renderer& renderer, const Vertex quad[4]) const {
    const float rx0 = mRect.getMinX(), ry0 = mRect.getMinY(), rx1 = mRect.getMaxX(), ry1 = mRect.getMaxY();
    // Small pictures are not worth cutting; a rectangle outside its texture is drawn as it is.
    constexpr float kSmall = 32;
    if (mRect.size.width < kSmall && mRect.size.height < kSmall) return false;
    if (rx0 < 0 || ry0 < 0 || rx1 > float(mTexture->getPixelsWide()) ||
        ry1 > float(mTexture->getPixelsHigh()))
        return false;
    // A picture that covers less than a sixteenth of the frame is cut in cells of 2 x 2 tiles: there fine
    // cuts save little fill for the quads they add. A cell shows if any of its tiles does.
    const Vec2 across = quad[1].pos - quad[0].pos, up = quad[2].pos - quad[0].pos;
    const double ppp = renderer.pixelsPerPoint();
    const double area = std::abs(double(across.x) * up.y - double(across.y) * up.x) * ppp * ppp;
    const int step = area * 16 < renderer.framePixels() ? 2 : 1;
    // Shrunk so far that a cell of 2 x 2 tiles comes to under 8 x 8 pixels, a picture's empty cells hide
    // little fill and every part costs its placing: it is drawn whole (the same picture).
    constexpr double kFewestCellPixels = 8 * 8;
    const double texelPixels = area / (double(mRect.size.width) * double(mRect.size.height));
    const double cellTexels = 2.0 * Texture2D::kMaskTile;
    if (step == 2 && cellTexels * cellTexels * texelPixels < kFewestCellPixels) return false;
    ShownTiles& kept = mShownTiles;
    if (kept.texture != mTexture->getId() || !(kept.rect == mRect) || kept.flipX != mFlipX ||
        kept.flipY != mFlipY || kept.step != step) {
        kept.texture = mTexture->getId();
        kept.rect = mRect;
        kept.flipX = mFlipX;
        kept.flipY = mFlipY;
        kept.step = step;
        kept.cut = cutShownTiles(step, kept.parts);
    }
    if (!kept.cut) return false;
    if (renderer.partsMissFrame(quad)) return true;  // a chain's tail below the view: no part can show
    for (const QuadPart& p : kept.parts) renderer.drawQuadPart(mTexture.get(), quad, mBlend, p);
    return true;
}

bool Sprite::cutShownTiles(int step, std::vector<QuadPart>& parts) const {
    constexpr int kTile = Texture2D::kMaskTile;
    const float rx0 = mRect.getMinX(), ry0 = mRect.getMinY(), rx1 = mRect.getMaxX(), ry1 = mRect.getMaxY();
    const Texture2D::TileMask& mask = mTexture->getTileMask();
    const int cell = kTile * step;
    const int cols = (mask.cols + step - 1) / step, rows = (mask.rows + step - 1) / step;
    const int c0 = int(rx0) / cell, c1 = std::min(cols, int(std::ceil(rx1 / float(cell))));
    const int r0 = int(ry0) / cell, r1 = std::min(rows, int(std::ceil(ry1 / float(cell))));
    bool anyHidden = false;
    auto shows = [&](int r, int c) {
        for (int y = r * step; y < std::min(mask.rows, (r + 1) * step); ++y)
            for (int x = c * step; x < std::min(mask.cols, (c + 1) * step); ++x)
                if (mask.visible[size_t(y) * size_t(mask.cols) + size_t(x)]) return true;
        anyHidden = true;
        return false;
    };
    // Texel edges as part coordinates; the picture's own edges are exactly 0 and 1 so parts tile it whole.
    auto sOf = [&](int column) {
        const float x = float(column * cell);
        const float s = x <= rx0 ? 0.0f : x >= rx1 ? 1.0f : (x - rx0) / mRect.size.width;
        return mFlipX ? 1.0f - s : s;
    };
    auto tOf = [&](int row) {
        const float y = float(row * cell);
        const float f = y <= ry0 ? 0.0f : y >= ry1 ? 1.0f : (y - ry0) / mRect.size.height;
        return mFlipY ? f : 1.0f - f;  // texture rows run top down, the quad's t bottom up
    };
    parts.clear();
    coverSetCells(c0, c1, r0, r1, shows, [&](int cl, int cr, int rTop, int rEnd) {
        QuadPart p;
        p.s0 = sOf(cl);
        p.s1 = sOf(cr);
        p.t0 = tOf(rEnd);
        p.t1 = tOf(rTop);
        if (p.s0 > p.s1) std::swap(p.s0, p.s1);
        if (p.t0 > p.t1) std::swap(p.t0, p.t1);
        parts.push_back(p);
    });
    if (!anyHidden || parts.size() > 256) {
        parts.clear();
        return false;
    }
    return true;
}

const Sprite::PlainBlack& Sprite::plainBlack(int margin) const {
    if (mPlainBlack.texture == mTexture->getId() && mPlainBlack.rect == mRect && mPlainBlack.margin == margin)
        return mPlainBlack;
    PlainBlack& p = mPlainBlack;
    p = PlainBlack{};
    p.texture = mTexture->getId();
    p.rect = mRect;
    p.margin = margin;
    const int tw = mTexture->getPixelsWide(), th = mTexture->getPixelsHigh();
    const int rx0 = int(mRect.getMinX()), ry0 = int(mRect.getMinY());
    const int rx1 = int(mRect.getMaxX()), ry1 = int(mRect.getMaxY());
    if (float(rx0) != mRect.getMinX() || float(ry0) != mRect.getMinY() || float(rx1) != mRect.getMaxX() ||
        float(ry1) != mRect.getMaxY() || rx0 < 0 || ry0 < 0 || rx1 > tw || ry1 > th || rx0 >= rx1 ||
        ry0 >= ry1)
        return p;
    const uint8_t* px = mTexture->getPixels().data();
    auto texel = [&](int x, int y) {
        uint32_t v;
        std::memcpy(&v, px + (size_t(y) * size_t(tw) + size_t(x)) * 4, 4);
        return v;
    };
    // The corner sets the colour; a picture whose corner is not see-through black is no cover.
    const uint8_t* corner = px + (size_t(ry0) * size_t(tw) + size_t(rx0)) * 4;
    if (corner[0] || corner[1] || corner[2] || corner[3] == 0 || corner[3] == 255) return p;
    const uint32_t plain = texel(rx0, ry0);
    // Tiles of the picture that hold a texel of another colour, or lie within `margin` of one.
    constexpr int kTile = 8;
    const int cols = (rx1 - rx0 + kTile - 1) / kTile, rows = (ry1 - ry0 + kTile - 1) / kTile;
    std::vector<uint8_t> marked(size_t(cols) * size_t(rows), 0);
    for (int y = ry0; y < ry1; ++y)
        for (int x = rx0; x < rx1; ++x) {
            if (texel(x, y) == plain) continue;
            const int c0 = std::max(0, (x - margin - rx0) / kTile),
                      c1 = std::min(cols - 1, (x + margin - rx0) / kTile);
            const int r0 = std::max(0, (y - margin - ry0) / kTile),
                      r1 = std::min(rows - 1, (y + margin - ry0) / kTile);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) marked[size_t(r) * size_t(cols) + size_t(c)] = 1;
        }
    coverSetCells(
        0, cols, 0, rows, [&](int r, int c) { return marked[size_t(r) * size_t(cols) + size_t(c)] != 0; },
        [&](int cl, int cr, int rTop, int rEnd) {
            p.holes.push_back({rx0 + cl * kTile, ry0 + rTop * kTile, std::min(rx1, rx0 + cr * kTile),
                               std::min(ry1, ry0 + rEnd * kTile)});
        });
    const size_t count = size_t(std::count(marked.begin(), marked.end(), uint8_t(1)));
    // A cover is plain but for a small part.
    if (count * 4 > size_t(cols) * size_t(rows) || p.holes.size() > 64) {
        p.holes.clear();
        return p;
    }
    p.plain = true;
    p.alpha = corner[3];
    return p;
}

bool Sprite::veils(const Renderer& renderer, const AffineTransform& nodeToWorld, float opacity,
                   Veil& veil) const {
    if (!mTexture || mBlend != BlendMode::Alpha || mRect.size.width <= 0 || mRect.size.height <= 0)
        return false;
    const float w = mContentSize.width, h = mContentSize.height;
    // Asked of every sprite every frame: one smaller than the frame cannot cover it.
    const double ppp = renderer.pixelsPerPoint();
    const double det = double(nodeToWorld.a) * nodeToWorld.d - double(nodeToWorld.b) * nodeToWorld.c;
    if (std::abs(det) * w * h * ppp * ppp < renderer.framePixels() * 0.999) return false;
    veil.quad[0].pos = nodeToWorld.apply({0, 0});
    veil.quad[1].pos = nodeToWorld.apply({w, 0});
    veil.quad[2].pos = nodeToWorld.apply({0, h});
    veil.quad[3].pos = nodeToWorld.apply({w, h});
    // As draw computes the opacity; the filler then blends with the texel's alpha times it.
    const float a = opacity * 255.0f;
    const int shown = a < 0 ? 0 : a > 255 ? 255 : int(a + 0.5f);
    // Whether it covers the frame at all, before the texels are read.
    veil.alpha = 128;
    veil.holes.clear();
    if (shown == 0 || !renderer.veilsFrame(veil)) return false;
    // Bilinear sampling reads half a texel either side, the filler snaps a quad's corners to whole pixels
    // and the holes' edges are rounded to them: the holes keep that much of the plain texels around.
    const float texel = std::min(std::fabs(nodeToWorld.a) + std::fabs(nodeToWorld.c),
                                 std::fabs(nodeToWorld.b) + std::fabs(nodeToWorld.d)) *
                        renderer.pixelsPerPoint();
    if (!(texel > 0.05f)) return false;
    const PlainBlack& p = plainBlack(int(std::ceil(0.5f + 1.0f / texel)));
    if (!p.plain) return false;
    veil.alpha = uint8_t((p.alpha * shown + 127) / 255);
    auto nodeX = [&](int tx) {
        const float x = float(tx) - mRect.getMinX();
        return mFlipX ? w - x : x;
    };
    auto nodeY = [&](int ty) {
        const float y = h - (float(ty) - mRect.getMinY());
        return mFlipY ? h - y : y;
    };
    for (const auto& box : p.holes) {
        const Vec2 c0 = nodeToWorld.apply({nodeX(box[0]), nodeY(box[1])});
        const Vec2 c1 = nodeToWorld.apply({nodeX(box[2]), nodeY(box[3])});
        veil.holes.push_back({c0.x, c0.y, c1.x, c1.y});
    }
    return renderer.veilsFrame(veil);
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
