// SPDX-License-Identifier: MIT
// What sprites look like on screen: transforms, colour, opacity, flips and texture formats.
#include "draw_fixture.h"
#include "engine/sprite.h"

namespace draw_test {
namespace {

using engine::Vec2;

struct RotationCase {
    const char* name;
    Vec2 anchor;
    float rotation;
    std::vector<std::pair<int, int>> red, blue, empty;
};

// A 40x20 picture (red left, blue right) at (32,32), turned clockwise about its anchor point.
TEST_F(DrawTest, RotationTurnsClockwiseAboutTheAnchorPoint) {
    const std::vector<RotationCase> cases = {
        {"unturned", {0.5f, 0.5f}, 0, {{15, 32}}, {{49, 32}}, {{32, 47}}},
        // Clockwise: the right (blue) half goes down, the left (red) half up; it is now 20 wide.
        {"centre 90", {0.5f, 0.5f}, 90, {{32, 47}}, {{32, 17}}, {{15, 32}, {49, 32}}},
        {"centre -90", {0.5f, 0.5f}, -90, {{32, 17}}, {{32, 47}}, {{15, 32}}},
        // About the lower-left corner the picture swings below the anchor, to its right.
        {"corner 90", {0, 0}, 90, {{42, 28}}, {{42, 0}}, {{42, 40}, {28, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = engine::Sprite::createWithTexture(redBlue(40, 20));
        s->setAnchorPoint(c.anchor);
        s->setPosition(32, 32);
        s->setRotation(c.rotation);
        drawAlone(s);
        for (auto [x, y] : c.red) EXPECT_GT(at(x, y).r, 200) << x << "," << y;
        for (auto [x, y] : c.blue) EXPECT_GT(at(x, y).b, 200) << x << "," << y;
        for (auto [x, y] : c.empty) EXPECT_FALSE(lit(x, y)) << x << "," << y;
    }
}

// A round picture is the same at every quarter turn: no turn may lose or gain a column or row of it.
TEST_F(DrawTest, QuarterTurnsOfADiscKeepItsWholeOutline) {
    const int d = 21;
    std::vector<uint8_t> px(size_t(d) * d * 4, 0);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            float dx = float(x) - 10, dy = float(y) - 10;
            if (dx * dx + dy * dy <= 100.5f)
                for (int c = 0; c < 4; ++c) px[(size_t(y) * d + size_t(x)) * 4 + size_t(c)] = 255;
        }
    auto tex = engine::Texture2D::createFromPixels(std::move(px), d, d);
    std::vector<uint8_t> unturned;
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 450.0f}) {
        SCOPED_TRACE(angle);
        auto s = engine::Sprite::createWithTexture(tex);
        s->setPosition(32.5f, 32.5f);
        s->setRotation(angle);
        drawAlone(s);
        if (unturned.empty()) {
            unturned = pixels;
            EXPECT_TRUE(lit(22, 32) && lit(42, 32) && lit(32, 22) && lit(32, 42));
            EXPECT_FALSE(lit(21, 32) || lit(43, 32) || lit(32, 21) || lit(32, 43));
            continue;
        }
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                size_t i = (size_t(y) * kSize + size_t(x)) * 4;
                ASSERT_NEAR(pixels[i], unturned[i], 8) << x << "," << (kSize - 1 - y);
            }
    }
}

// A frame drawn enlarged shows its own texels only, and an additive quad brightens what is under it.
TEST_F(DrawTest, EnlargedFramesKeepToTheirRectAndAdditiveQuadsAdd) {
    auto sheet = redBlue(8, 4);  // the right half is the frame; its red neighbour must not bleed in
    auto s = engine::Sprite::createWithTexture(sheet, engine::Rect(4, 0, 4, 4));
    s->setPosition(32, 32);
    s->setScale(4);
    drawAlone(s);
    for (int x = 24; x < 40; ++x) {
        EXPECT_EQ(at(x, 32).r, 0) << x;
        EXPECT_GT(at(x, 32).b, 250) << x;
    }
    EXPECT_FALSE(lit(23, 32));
    EXPECT_FALSE(lit(40, 32));

    auto grey = engine::Texture2D::createFromPixels(std::vector<uint8_t>(16 * 16 * 4, 128), 16, 16);
    auto base = engine::Sprite::createWithTexture(white(16, 16));
    base->setPosition(32, 32);
    base->setColor(engine::Color3B(0, 100, 0));
    auto glow = engine::Sprite::createWithTexture(grey);
    glow->setBlendMode(engine::BlendMode::Additive);
    base->addChild(glow);
    glow->setPosition(8, 8);
    drawAlone(base);
    Pixel p = at(32, 32);
    EXPECT_NEAR(p.r, 64, 2);  // 128 * 128/255 added over black red
    EXPECT_NEAR(p.g, 164, 2);
}

TEST_F(DrawTest, ColourTintsAndOpacityFadesOverTheBackground) {
    auto s = engine::Sprite::createWithTexture(white(20, 20));
    s->setPosition(32, 32);
    s->setColor(engine::Color3B(255, 128, 0));
    s->setOpacity(128);
    drawAlone(s);
    Pixel p = at(32, 32);
    EXPECT_NEAR(p.r, 128, 3);  // straight alpha over black: colour * opacity
    EXPECT_NEAR(p.g, 64, 3);
    EXPECT_NEAR(p.b, 0, 3);

    // With cascading on, a parent's opacity multiplies into its child's.
    auto parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    s->setColor(engine::Color3B(255, 255, 255));
    parent->addChild(s);
    drawAlone(parent);
    EXPECT_NEAR(at(32, 32).r, 64, 4);

    // Without a texture a quad is filled with its vertex colour, blended the same way.
    engine::Vertex q[4] = {{{0, 0}, {0, 255, 0, 128}},
                           {{10, 0}, {0, 255, 0, 128}},
                           {{0, 10}, {0, 255, 0, 128}},
                           {{10, 10}, {0, 255, 0, 128}}};
    renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
    renderer->drawQuad(nullptr, q, engine::BlendMode::Alpha);
    renderer->endFrame();
    grab();
    EXPECT_NEAR(at(5, 5).g, 128, 3);
    EXPECT_FALSE(lit(15, 5));
}

TEST_F(DrawTest, NestedTransformsComposeAndFlipsSwapSides) {
    // Parent at (16,16) scaled 2 and turned 180: the child's (4,4) offset lands at (8,8).
    auto parent = engine::Node::create();
    parent->setPosition(16, 16);
    parent->setScale(2);
    parent->setRotation(180);
    auto child = engine::Sprite::createWithTexture(redBlue(8, 4));
    child->setPosition(-4, -4);
    parent->addChild(child);
    drawAlone(parent);
    // The child is 16x8 on screen centred at (24,24); turned 180 its red half is on the right.
    EXPECT_GT(at(29, 24).r, 200);
    EXPECT_GT(at(19, 24).b, 200);
    EXPECT_FALSE(lit(24, 30));
    EXPECT_FALSE(lit(34, 24));

    auto s = engine::Sprite::createWithTexture(redBlue(20, 20));
    s->setPosition(32, 32);
    s->setFlipX(true);
    drawAlone(s);
    EXPECT_GT(at(26, 32).b, 200);
    EXPECT_GT(at(38, 32).r, 200);
}

TEST_F(DrawTest, TextureRectShowsOnlyItsPartAndSetsTheSize) {
    auto s = engine::Sprite::createWithTexture(redBlue(40, 20), engine::Rect(20, 0, 20, 20));
    EXPECT_EQ(s->getContentSize(), engine::Size(20, 20));
    s->setPosition(32, 32);
    drawAlone(s);
    EXPECT_GT(at(25, 32).b, 200);
    EXPECT_GT(at(39, 32).b, 200);
    EXPECT_FALSE(lit(44, 32));
}

TEST_F(DrawTest, Rgba4444QuantisesToFourBitsAChannel) {
    std::vector<uint8_t> px = {0x80, 0x07, 0xFF, 0x00};
    auto q = engine::Texture2D::createFromPixels(px, 1, 1, engine::PixelFormat::RGBA4444);
    EXPECT_EQ(q->getPixels(), (std::vector<uint8_t>{0x88, 0x00, 0xFF, 0x00}));
    auto keep = engine::Texture2D::createFromPixels(px, 1, 1);
    EXPECT_EQ(keep->getPixels(), px);
    EXPECT_FALSE(engine::Texture2D::createFromPixels(px, 2, 1));  // wrong byte count
}

TEST_F(DrawTest, QuadsOfOneTextureGoOutInOneBatch) {
    auto tex = white(4, 4);
    auto other = white(4, 4);
    auto root = engine::Node::create();
    for (int i = 0; i < 10; ++i) {
        auto s = engine::Sprite::createWithTexture(i == 5 ? other.get() : tex.get());
        s->setPosition(float(4 + i * 5), 10);
        root->addChild(s);
    }
    drawAlone(root);
    EXPECT_EQ(renderer->quadsDrawn(), 10u);
    EXPECT_EQ(renderer->batchesDrawn(), 3u);  // the other texture splits the run in three
}

TEST_F(DrawTest, ClipRectanglesNestAndScreenshotsWritePng) {
    auto s = engine::Sprite::createWithTexture(white(64, 64));
    s->setPosition(32, 32);
    renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
    renderer->pushClip(engine::Rect(0, 0, 32, 64));
    renderer->pushClip(engine::Rect(16, 0, 48, 32));
    s->visit(*renderer, engine::AffineTransform::identity(), 1);
    renderer->popClip();
    renderer->popClip();
    renderer->endFrame();
    grab();
    EXPECT_TRUE(lit(20, 10));
    EXPECT_FALSE(lit(10, 10));  // outside the inner clip
    EXPECT_FALSE(lit(40, 10));  // outside the outer clip
    EXPECT_FALSE(lit(20, 40));

    std::string dir = makeRoot();
    ASSERT_TRUE(renderer->saveScreenshot(dir + "/shot.png"));
    auto back = engine::Texture2D::createFromFile(dir + "/shot.png", engine::PixelFormat::RGBA8888);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixels(), pixels);
    EXPECT_FALSE(renderer->saveScreenshot(dir + "/missing/dir/shot.png"));
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(DrawTest, DestroyedTexturesAreDroppedByTheRenderer) {
    // A texture made, drawn and destroyed repeatedly must not leave stale uploads behind (ASan checks).
    for (int i = 0; i < 3; ++i) {
        auto s = engine::Sprite::createWithTexture(i % 2 ? redBlue(8, 8) : white(8, 8));
        s->setPosition(32, 32);
        drawAlone(s);
        if (i % 2) {
            EXPECT_GT(at(29, 32).r, 200);
        } else {
            EXPECT_GT(at(29, 32).g, 200);
        }
    }
}

}  // namespace
}  // namespace draw_test
