// SPDX-License-Identifier: MIT
// A picture's cut to its shown tiles is kept between frames: after any change to what decides the cut
// (the picture, its rectangle, its flips, the size it is drawn at) a sprite draws the very parts a new
// sprite in the same state draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 480;

// Records what is drawn: whole quads, and parts with the quad they belong to.
class Recorder : public Renderer {
  public:
    struct Draw {
        uint64_t texture = 0;
        bool part = false;
        QuadPart cut;
        float x[4] = {}, y[4] = {}, u[4] = {}, v[4] = {};
        bool operator==(const Draw& o) const {
            auto same = [](const float* a, const float* b) {
                for (int i = 0; i < 4; ++i)
                    if (a[i] != b[i]) return false;
                return true;
            };
            return texture == o.texture && part == o.part && cut.s0 == o.cut.s0 && cut.s1 == o.cut.s1 &&
                   cut.t0 == o.cut.t0 && cut.t1 == o.cut.t1 && same(x, o.x) && same(y, o.y) && same(u, o.u) &&
                   same(v, o.v);
        }
    };
    Recorder() { setFixedMapping(1, {0, 0}); }
    void beginFrame(const Color4B&) override {
        draws.clear();
        beginFill(1, {0, 0}, kW, kH);
    }
    void drawQuad(Texture2D* t, const Vertex q[4], BlendMode) override { record(t, q, nullptr); }
    void drawQuadPart(Texture2D* t, const Vertex q[4], BlendMode, const QuadPart& p) override {
        record(t, q, &p);
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    std::vector<Draw> draws;

  private:
    void record(Texture2D* t, const Vertex q[4], const QuadPart* p) {
        Draw d;
        d.texture = t ? t->getId() : 0;
        d.part = p != nullptr;
        if (p) d.cut = *p;
        for (int i = 0; i < 4; ++i) {
            d.x[i] = q[i].pos.x;
            d.y[i] = q[i].pos.y;
            d.u[i] = q[i].u;
            d.v[i] = q[i].v;
        }
        draws.push_back(d);
    }
};

// 192 x 144 texels: a checkerboard of opaque and see-through squares of 48 (and an opaque corner), so
// every rectangle, flip and cell size cuts it differently.
Ptr<Texture2D> patchy(int phase) {
    const int w = 192, h = 144;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x / 48 + y / 48 + phase) % 2 == 0 || (x >= 100 && x < 140 && y < 24))
                px[(size_t(y) * w + size_t(x)) * 4 + 3] = 255;
    return Texture2D::createFromPixels(std::move(px), w, h);
}

std::vector<Recorder::Draw> drawn(Recorder& r, Sprite& s) {
    r.beginFrame(Color4B(0, 0, 0, 255));
    s.draw(r, s.nodeToParentTransform(), 1);
    r.endFrame();
    return r.draws;
}

TEST(TileCacheTest, AChangedSpriteDrawsWhatANewOneInTheSameStateDraws) {
    Ptr<Texture2D> first = patchy(0), second = patchy(1);
    struct Change {
        const char* name;
        std::function<void(Sprite&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](Sprite&) {}},
        {"another rectangle", [](Sprite& s) { s.setTextureRect(Rect(8, 16, 96, 64)); }},
        {"a rectangle off the tile grid", [](Sprite& s) { s.setTextureRect(Rect(3, 5, 90, 70)); }},
        {"flipped across", [](Sprite& s) { s.setFlipX(true); }},
        {"flipped up", [](Sprite& s) { s.setFlipY(true); }},
        {"another picture", [&](Sprite& s) { s.setTexture(second); }},
        {"another picture's frame",
         [&](Sprite& s) { s.setDisplayFrame(SpriteFrame::create(second, Rect(0, 0, 64, 64))); }},
        // Under a sixteenth of the frame the cut goes in cells of 2 x 2 tiles.
        {"shrunk to cells", [](Sprite& s) { s.setScale(0.5f); }},
        {"moved and turned", [](Sprite& s) {
             s.setPosition({200, 150});
             s.setRotation(30);
         }}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Recorder r;
        auto changed = Sprite::createWithTexture(first);
        changed->setPosition({320, 240});
        changed->setScale(2);
        drawn(r, *changed);  // the cut is made and kept
        c.apply(*changed);
        auto fresh = Sprite::createWithTexture(first);
        fresh->setPosition({320, 240});
        fresh->setScale(2);
        c.apply(*fresh);
        const auto want = drawn(r, *fresh);
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(want.front().part) << "the picture is cut";
        EXPECT_EQ(drawn(r, *changed), want);
        EXPECT_EQ(drawn(r, *changed), want) << "and drawn again from what was kept";
    }
}

}  // namespace
