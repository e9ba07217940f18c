// SPDX-License-Identifier: MIT
// Labels: Chinese through the fallback font, line breaks, fixed boxes, and a missing font.
#include <filesystem>

#include "draw_fixture.h"
#include "engine/label.h"

namespace draw_test {
namespace {

namespace fs = std::filesystem;

// The generated fonts when present, else the system files they are copied from.
std::string fontSource(const std::string& generated, const std::string& system) {
    fs::path g = fs::path(OS_TEST_RESOURCES) / "fonts" / generated;
    return fs::exists(g) ? g.string() : system;
}

class LabelTest : public DrawTest {
  protected:
    // A content root with the game font, and the Chinese fallback unless told otherwise.
    void fontsRoot(bool withFallback) {
        std::string root = makeRoot();
        fs::create_directories(fs::path(root) / "fonts");
        fs::path game = fs::path(root) / "fonts/game.ttf", cjk = fs::path(root) / "fonts/fallback_cjk.ttc";
        fs::remove(game);
        fs::remove(cjk);
        fs::create_symlink(fontSource("04b_19.ttf", OS_TEST_RESOURCES "/fonts/04b_19.ttf"), game);
        if (withFallback)
            fs::create_symlink(fontSource("fallback_cjk.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"),
                               cjk);
    }
};

TEST_F(LabelTest, ChineseTextDrawsGlyphs) {
    fontsRoot(true);
    auto l = engine::Label::create("接住模式", "fonts/game.ttf", 14);
    ASSERT_TRUE(l);
    EXPECT_GT(l->getContentSize().width, 4 * 10);
    l->setPosition(32, 32);
    drawAlone(l);
    EXPECT_GT(litCount(), 40);

    // The game font lacks these simplified characters: only the fallback can draw them, and tinted.
    l->setString("这们");
    EXPECT_GT(l->getContentSize().width, 2 * 10);  // laid out at once, not on the next draw
    l->setColor(engine::Color3B(255, 0, 0));
    drawAlone(l);
    int red = 0, other = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Pixel p = at(x, y);
            red += p.r > 100;
            other += p.g > 30 || p.b > 30;
        }
    EXPECT_GT(red, 30);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(logs.empty());
}

TEST_F(LabelTest, WithoutTheFallbackMissingGlyphsAreLeftOutNotBoxed) {
    fontsRoot(false);
    auto l = engine::Label::create("这们", "fonts/game.ttf", 14);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getContentSize().width, 0);
    auto mixed = engine::Label::create("A这", "fonts/game.ttf", 14);
    auto plain = engine::Label::create("A", "fonts/game.ttf", 14);
    EXPECT_EQ(mixed->getContentSize(), plain->getContentSize());
    EXPECT_EQ(logs.size(), 1u);  // the missing fallback, once
}

TEST_F(LabelTest, LinesDimensionsAndAlignment) {
    fontsRoot(true);
    auto one = engine::Label::create("AB", "fonts/game.ttf", 16);
    auto two = engine::Label::create("AB\nAB", "fonts/game.ttf", 16);
    EXPECT_EQ(two->getContentSize().width, one->getContentSize().width);
    EXPECT_NEAR(two->getContentSize().height, 2 * one->getContentSize().height, 2);

    // A fixed box keeps its size; a long text wraps inside it.
    auto boxed = engine::Label::create("AB AB AB AB", "fonts/game.ttf", 16, engine::Size(40, 60),
                                       engine::TextHAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), engine::Size(40, 60));

    struct Case {
        engine::TextHAlignment h;
        bool leftLit, rightLit;
    } cases[] = {{engine::TextHAlignment::Left, true, false}, {engine::TextHAlignment::Right, false, true}};
    for (const Case& c : cases) {
        auto l = engine::Label::create("A", "fonts/game.ttf", 16, engine::Size(64, 20), c.h);
        l->setAnchorPoint({0, 0});
        l->setPosition(0, 20);
        drawAlone(l);
        bool left = false, right = false;
        for (int y = 20; y < 40; ++y)
            for (int x = 0; x < 20; ++x) {
                left |= lit(x, y);
                right |= lit(63 - x, y);
            }
        EXPECT_EQ(left, c.leftLit);
        EXPECT_EQ(right, c.rightLit);
    }
}

TEST_F(LabelTest, TextsWithNothingToDrawKeepTheirLinesAndDrawNothing) {
    fontsRoot(true);
    auto line = engine::Label::create("AB", "fonts/game.ttf", 16);
    const float h = line->getContentSize().height;
    ASSERT_GT(h, 0);
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"\n", 2}, {"\n\n", 3}, {" ", 1}, {"\r\n", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto l = engine::Label::create("AB", "fonts/game.ttf", 16);
        l->setString(c.text);  // from a drawn text to an empty one: the old picture must go
        EXPECT_NEAR(l->getContentSize().height, c.lines * h, 2);
        l->setAnchorPoint({0, 0});
        l->setPosition(0, 0);
        drawAlone(l);
        EXPECT_EQ(litCount(), 0);
        l->setString("AB");
        drawAlone(l);
        EXPECT_GT(litCount(), 0);
    }
    EXPECT_TRUE(logs.empty());
}

TEST_F(LabelTest, AMissingFontWarnsOnceAndGivesAnEmptyLabel) {
    fontsRoot(true);
    auto a = engine::Label::create("score", "fonts/nope.ttf", 20);
    auto b = engine::Label::create("again", "fonts/nope.ttf", 20);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->getContentSize(), engine::Size(0, 0));
    a->setString("still nothing");
    drawAlone(a);
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(logs.size(), 1u);
}

}  // namespace
}  // namespace draw_test
