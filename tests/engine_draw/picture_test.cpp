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
