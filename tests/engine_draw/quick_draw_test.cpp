// SPDX-License-Identifier: MIT
// Quick drawing (hidden and off-screen quads skipped, pictures cut to their shown tiles, the filler's
// row copies and plain runs) against every quad drawn whole through the general filler: the very same
// pixels. And the fill count: the pixels the quads cover, cut to the frame and the clip.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

// Random colours; `hollow` keeps only walls 5 texels thick (an empty middle), with soft and see-through
// texels along the walls' inner sides; otherwise every texel is opaque.
Ptr<Texture2D> picture(int w, int h, unsigned seed, bool hollow) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(rng());
            const int wall = std::min({x, y, w - 1 - x, h - 1 - y});
            p[3] = !hollow || wall < 4 ? 255 : wall == 4 ? uint8_t(rng() % 256) : 0;
        }
    return Texture2D::createFromPixels(std::move(px), w, h);
}

struct SpriteCase {
    const char* name;
    Vec2 pos;
    float scale, rotation;
    bool flipX, hollow;
    Color3B tint;
    uint8_t opacity;
    BlendMode blend;
};

const SpriteCase kCases[] = {
    {"opaque copy", {80, 60}, 1, 0, false, false, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    {"copy off the grid", {80.3f, 59.6f}, 1, 0, false, false, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    {"copy over the edge", {10, 100}, 1, 0, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    {"hollow frame copied", {80, 60}, 1, 0, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    {"hollow frame at scale 2", {80, 60}, 2, 0, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    {"hollow frame flipped, scale 1.5",
     {77.7f, 61.2f},
     1.5f,
     0,
     true,
     true,
     Color3B(255, 255, 255),
     255,
     BlendMode::Alpha},
    {"shrunk", {80, 60}, 0.7f, 0, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    // Under a sixteenth of the frame: cut in cells of 2 x 2 tiles.
    {"small, in cells", {80.3f, 59.6f}, 0.5f, 0, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    // Cells of 2 x 2 tiles under 8 x 8 pixels: drawn whole.
    {"shrunk to a fifth",
     {80.3f, 59.6f},
     0.2f,
     0,
     false,
     true,
     Color3B(255, 255, 255),
     255,
     BlendMode::Alpha},
    {"just over the edge", {-31.2f, 60}, 1, 0, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    {"tinted and faded", {80, 60}, 1, 0, false, true, Color3B(200, 120, 40), 150, BlendMode::Alpha},
    {"additive", {80, 60}, 2, 0, false, true, Color3B(255, 255, 255), 200, BlendMode::Additive},
    {"quarter turn", {80, 60}, 1, 90, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
    {"turned", {80, 60}, 1.3f, 30, false, true, Color3B(255, 255, 255), 255, BlendMode::Alpha},
};

class QuickDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = createSdlOffscreenRenderer(kW, kH);
        ASSERT_TRUE(renderer);
        renderer->setFixedMapping(1, {0, 0});
        background = picture(kW, kH, 1, false);
    }

    std::vector<uint8_t> draw(Node* root, bool quick) {
        renderer->setQuickDrawing(quick);
        renderer->beginFrame(Color4B(10, 20, 30, 255));
        root->planVeil(*renderer);
        root->visit(*renderer, AffineTransform::identity(), 1);
        renderer->endFrame();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readPixels(px, w, h));
        return px;
    }

    // The case's sprite over a picture, under two see-through colour bands.
    Ptr<Node> scene(const SpriteCase& c, Texture2D* texture) {
        auto root = Node::create();
        auto back = Sprite::createWithTexture(background);
        back->setPosition(kW / 2.0f, kH / 2.0f);
        root->addChild(back);
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(c.pos);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        s->setFlipX(c.flipX);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setBlendMode(c.blend);
        root->addChild(s);
        for (int i = 0; i < 2; ++i) {
            auto band =
                LayerColor::create(Color4B(250, 30, uint8_t(90 + i * 70), uint8_t(100 + i * 28)), kW, 20);
            band->setPosition(0, float(30 + i * 40));
            root->addChild(band);
        }
        return root;
    }

    std::unique_ptr<Renderer> renderer;
    Ptr<Texture2D> background;
};

TEST_F(QuickDrawTest, EveryPathDrawsTheSamePixelsAsTheWholeQuad) {
    for (const SpriteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto texture = picture(64, 48, 7, c.hollow);
        auto root = scene(c, texture);
        const std::vector<uint8_t> whole = draw(root, false);
        const double wholeFill = renderer->screensFilled();
        EXPECT_EQ(draw(root, true), whole);
        EXPECT_LE(renderer->screensFilled(), wholeFill + 1e-9);
    }
}

TEST_F(QuickDrawTest, HiddenNodesAndEmptyTilesFillNothing) {
    auto root = Node::create();
    auto hidden = LayerColor::create(Color4B(0, 0, 0, 255), kW, kH);  // a hidden black cover
    hidden->setOpacity(0);
    hidden->setCascadeOpacityEnabled(true);
    hidden->addChild(Sprite::createWithTexture(picture(32, 32, 3, false)));
    root->addChild(hidden);
    auto gone = Sprite::createWithTexture(picture(32, 32, 4, false));
    gone->setPosition(-100, 60);  // wholly off the frame
    root->addChild(gone);
    auto frame = Sprite::createWithTexture(picture(160, 120, 5, true));  // walls only
    frame->setPosition(kW / 2.0f, kH / 2.0f);
    root->addChild(frame);

    const std::vector<uint8_t> whole = draw(root, false);
    // The frame, and the quarter of the covered child inside the frame; the one off it costs nothing.
    EXPECT_NEAR(renderer->screensFilled(), 1 + 16.0 * 16 / (kW * kH), 1e-9);
    EXPECT_EQ(draw(root, true), whole);
    // Only the frame's wall tiles are left, tiles counted from the top left (the bottom row may be short).
    constexpr int kTile = Texture2D::kMaskTile;
    const double walls =
        double(kW * kH - (kW - 2 * kTile) * (kH - kTile - (kH % kTile ? kH % kTile : kTile))) / (kW * kH);
    EXPECT_NEAR(renderer->screensFilled(), walls, 1e-9);
}

TEST_F(QuickDrawTest, APictureFarShrunkIsOneQuadAndOneBeyondTheFrameNone) {
    struct Case {
        const char* name;
        Vec2 pos;
        float scale;
        int quads;  // -1: more than one
    };
    const Case cases[] = {
        {"at its size, cut", {80, 60}, 1, -1},
        {"cells of 4 x 4 pixels", {80, 60}, 0.25f, 1},
        {"beyond the left edge", {-40, 60}, 1, 0},
        {"beyond the top edge, shrunk", {80, 200}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = Node::create();
        auto s = Sprite::createWithTexture(picture(64, 48, 7, true));
        s->setPosition(c.pos);
        s->setScale(c.scale);
        root->addChild(s);
        const std::vector<uint8_t> whole = draw(root, false);
        EXPECT_EQ(draw(root, true), whole);
        if (c.quads < 0)
            EXPECT_GT(renderer->quadsDrawn(), 1u);
        else
            EXPECT_EQ(renderer->quadsDrawn(), uint64_t(c.quads));
    }
}

TEST_F(QuickDrawTest, ASeeThroughHoleIsSkippedInWholeTilesUpToATexelFromItsEdges) {
    // An opaque 48 x 48 picture with a clear square hole [from, to) both ways, over the background.
    struct Case {
        int from, to;
        int hidden;  // texels a side of the hole's part that is not drawn
    };
    const Case cases[] = {
        {7, 41, 32},  // a texel beyond the tile lines: the four tiles inside go
        {8, 40, 16},  // on the lines: the tiles at the edges sample the opaque texel beside them
        {9, 39, 16},
        {17, 31, 0},  // too small for a tile and its margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hole " << c.from << ".." << c.to);
        auto tex = picture(48, 48, 9, false);
        std::vector<uint8_t> px = tex->getPixels();
        for (int y = c.from; y < c.to; ++y)
            for (int x = c.from; x < c.to; ++x) px[(size_t(y) * 48 + size_t(x)) * 4 + 3] = 0;
        auto holed = Texture2D::createFromPixels(std::move(px), 48, 48);
        for (float scale : {1.0f, 1.7f}) {
            SCOPED_TRACE(scale);
            auto root = Node::create();
            auto back = Sprite::createWithTexture(background);
            back->setPosition(kW / 2.0f, kH / 2.0f);
            root->addChild(back);
            auto s = Sprite::createWithTexture(holed);
            s->setPosition(scale == 1 ? 80 : 80.3f, scale == 1 ? 60 : 59.6f);
            s->setScale(scale);
            root->addChild(s);
            const std::vector<uint8_t> whole = draw(root, false);
            EXPECT_EQ(draw(root, true), whole);
            if (scale == 1) {
                EXPECT_NEAR(renderer->screensFilled(), 1 + double(48 * 48 - c.hidden * c.hidden) / (kW * kH),
                            1e-9);
            }
        }
    }
}

TEST_F(QuickDrawTest, OpaqueBackgroundsBecomeClears) {
    // A black cover, then a white field on half pixels leaving thin black sides: what backgrounds do.
    auto root = Node::create();
    root->addChild(LayerColor::create(Color4B(0, 0, 0, 255), kW, kH));
    auto field = LayerColor::create(Color4B(255, 255, 255, 255), kW - 5, kH);
    field->setPosition(2.5f, 0);
    root->addChild(field);
    auto spot = LayerColor::create(Color4B(200, 0, 0, 255), 10, 10);
    spot->setPosition(20, 20);
    root->addChild(spot);

    const std::vector<uint8_t> whole = draw(root, false);
    EXPECT_EQ(draw(root, true), whole);
    // Only the two black sides (3 and 2 pixels wide, as the field snaps) and the spot are filled.
    EXPECT_EQ(renderer->pixelsFilled(), uint64_t((3 + 2) * kH + 10 * 10));
}

TEST_F(QuickDrawTest, FillCountsPixelsInsideTheFrameAndTheClip) {
    struct Case {
        const char* name;
        Rect quad;
        bool clip;
        double pixels;
    };
    const Case cases[] = {
        {"inside", Rect(10, 10, 40, 30), false, 1200},
        {"half off the left", Rect(-20, 10, 40, 30), false, 600},
        {"off the frame", Rect(-60, 10, 40, 30), false, 0},
        {"the whole frame and more (a clear)", Rect(-5, -5, kW + 10, kH + 10), false, 0},
        {"cut by the clip", Rect(10, 10, 40, 30), true, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        if (c.clip) renderer->pushClip(Rect(30, 0, 100, 100));
        Vertex q[4];
        q[0].pos = {c.quad.getMinX(), c.quad.getMinY()};
        q[1].pos = {c.quad.getMaxX(), c.quad.getMinY()};
        q[2].pos = {c.quad.getMinX(), c.quad.getMaxY()};
        q[3].pos = {c.quad.getMaxX(), c.quad.getMaxY()};
        renderer->drawQuad(nullptr, q, BlendMode::Alpha);
        if (c.clip) renderer->popClip();
        renderer->endFrame();
        EXPECT_EQ(renderer->pixelsFilled(), uint64_t(c.pixels));
        EXPECT_NEAR(renderer->screensFilled(), c.pixels / (kW * kH), 1e-9);
    }
}

}  // namespace

namespace {

// See-through black (alpha 184) but for a clear disk in a white ring around texel (30, 20).
Ptr<Texture2D> coverWithHole() {
    const int w = kW / 2, h = kH / 2;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const int d2 = (x - 30) * (x - 30) + (y - 20) * (y - 20);
            const uint8_t c = d2 < 49 ? 0 : d2 < 81 ? 255 : 0;
            p[0] = p[1] = p[2] = c;
            p[3] = d2 < 49 ? 0 : d2 < 81 ? 230 : 184;
        }
    return Texture2D::createFromPixels(std::move(px), w, h);
}

// What lies under a cover: a field that becomes the clear, pictures (opaque, hollow, tinted and faded,
// additive on the dark field so it does not saturate) and a see-through band.
Ptr<Node> underCover(Texture2D* opaque, Texture2D* hollow) {
    auto root = Node::create();
    auto field = LayerColor::create(Color4B(60, 70, 80, 255), kW - 6, kH);
    field->setPosition(3, 0);
    root->addChild(field);
    auto photo = Sprite::createWithTexture(opaque);
    photo->setPosition(50, 60);
    root->addChild(photo);
    auto frame = Sprite::createWithTexture(hollow);
    frame->setPosition(110, 50);
    frame->setScale(1.5f);
    frame->setColor(Color3B(200, 120, 40));
    frame->setOpacity(150);
    root->addChild(frame);
    auto glow = Sprite::createWithTexture(hollow);
    glow->setPosition(30, 105);
    glow->setScale(0.5f);
    glow->setOpacity(120);
    glow->setBlendMode(BlendMode::Additive);
    root->addChild(glow);
    auto band = LayerColor::create(Color4B(250, 30, 90, 100), kW, 20);
    band->setPosition(0, 10);
    root->addChild(band);
    return root;
}

}  // namespace

TEST_F(QuickDrawTest, ABlackCoverFoldsIntoWhatLiesUnderIt) {
    auto opaque = picture(64, 48, 11, false), hollow = picture(64, 48, 12, true);
    auto holed = coverWithHole();
    struct Case {
        const char* name;
        std::function<Ptr<Node>()> cover;
        bool folds;
        double extra;  // screens the cover may still fill
    };
    const Case cases[] = {
        {"black layer", [] { return Ptr<Node>(LayerColor::create(Color4B(0, 0, 0, 160), kW, kH)); }, true, 0},
        {"black picture with a hole",
         [&] {
             auto c = Sprite::createWithTexture(holed);
             c->setPosition(kW / 2.0f, kH / 2.0f);
             c->setScale(2);
             return Ptr<Node>(c);
         },
         true, 0.3},  // its hole, and the field's clear there: big in so small a frame
        {"the last of two covers",
         [] {
             auto c = LayerColor::create(Color4B(0, 0, 0, 90), kW, kH);
             c->addChild(LayerColor::create(Color4B(0, 0, 0, 120), kW, kH));
             return Ptr<Node>(c);
         },
         true, 1},  // the first is drawn, darkened by the second
        {"grey layer", [] { return Ptr<Node>(LayerColor::create(Color4B(40, 40, 40, 160), kW, kH)); }, false,
         0},
        {"half the frame", [] { return Ptr<Node>(LayerColor::create(Color4B(0, 0, 0, 160), kW, kH / 2)); },
         false, 0},
        {"turned",
         [] {
             auto c = LayerColor::create(Color4B(0, 0, 0, 160), 3 * kW, 3 * kW);
             c->ignoreAnchorPointForPosition(false);
             c->setAnchorPoint({0.5f, 0.5f});
             c->setPosition(kW / 2.0f, kH / 2.0f);
             c->setRotation(30);
             return Ptr<Node>(c);
         },
         false, 0},
        {"in a scroll view",
         [] {
             auto view = ScrollView::create(Size(kW, kH));
             view->getContainer()->addChild(LayerColor::create(Color4B(0, 0, 0, 160), kW, kH));
             return Ptr<Node>(view);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = underCover(opaque, hollow);
        auto label = Sprite::createWithTexture(opaque);  // over the cover: drawn as it is
        label->setPosition(130, 100);
        label->setScale(0.5f);
        root->addChild(label, 1);
        draw(root, true);
        const double under = renderer->screensFilled();
        root->addChild(c.cover());
        const std::vector<uint8_t> whole = draw(root, false);
        const std::vector<uint8_t> quick = draw(root, true);
        const double fill = renderer->screensFilled();
        if (!c.folds) {
            EXPECT_EQ(quick, whole);
            EXPECT_GT(fill, under + 0.45);
            continue;
        }
        // The cover fills only its hole; under it the fold rounds twice where the cover rounds once.
        EXPECT_LE(fill, under + c.extra + 1e-9);
        int worst = 0, worstInHole = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            const int d = std::abs(int(quick[i]) - int(whole[i]));
            worst = std::max(worst, d);
            const int x = int(i / 4) % kW, y = int(i / 4) / kW;  // the hole's texels, at scale 2 from (0, 0)
            if (x >= 2 * 21 && x < 2 * 40 && y >= 2 * 11 && y < 2 * 30)
                worstInHole = std::max(worstInHole, d);
        }
        EXPECT_LE(worst, 1);
        if (c.extra > 0 && c.extra < 1) {
            EXPECT_EQ(worstInHole, 0);
        }
    }
}
