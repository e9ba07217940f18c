// SPDX-License-Identifier: MIT
// Property lists: the parser's errors, lenient reading, geometry texts, and sprite frame lists.
#include "engine/plist.h"
#include "draw_fixture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"

namespace draw_test {
namespace {

TEST(Plist, MalformedTextsNameTheLine) {
    struct Case {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<plist>\n<dict>\n<key>a</key>\n</dict></plist>", "line 3: key 'a' has no value"},
        {"<plist>\n<dict><string>x</string></dict></plist>", "line 2: expected <key>"},
        {"<plist>\n\n<integer>twelve</integer></plist>", "line 3: bad integer"},
        {"<plist><real>1e999</real></plist>", "line 1: bad real"},
        {"<plist><dict>\n<key>a</key><date>x</date></dict></plist>", "line 2: unknown element <date>"},
        {"<plist><true/><false/></plist>", "more than one value"},
        {"<plist></plist>", "empty <plist>"},
        {"<plist><dict>\n<key>a</key>\n<string>x</dict></plist>", "line 3:"},
        {"", "line 1:"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parsePlist(c.xml, &error)) << c.xml;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.xml << " -> " << error;
    }
    // The text is never closed, so it is an error at any depth; the 5000 levels check that the
    // parser returns null instead of running out of stack.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    std::string error;
    EXPECT_FALSE(engine::parsePlist("<plist>" + deep, &error));
}

TEST(Plist, ValuesConvertLeniently) {
    auto v = engine::parsePlist(R"(<plist version="1.0"><dict>
        <key>n</key><string> 2.5 </string><key>i</key><integer>7</integer><key>r</key><real>3.75</real>
        <key>t</key><true/><key>words</key><string>abc</string>
        <key>list</key><array><integer>1</integer><dict/></array></dict></plist>)");
    ASSERT_TRUE(v);
    const auto& d = *v;
    EXPECT_DOUBLE_EQ(d["n"].asDouble(), 2.5);
    // Fractions are cut off, not rounded: 2.5 gives 2 here and 3.75 gives 3 below. The spaces
    // around the number in the string are ignored.
    EXPECT_EQ(d["n"].asInt(), 2);
    EXPECT_DOUBLE_EQ(d["i"].asDouble(), 7);
    EXPECT_EQ(d["r"].asInt(), 3);
    EXPECT_TRUE(d["t"].asBool());
    EXPECT_EQ(d["t"].asInt(), 1);
    EXPECT_EQ(d["i"].asString(), "7");
    EXPECT_DOUBLE_EQ(d["words"].asDouble(-1), -1);  // not a number: the caller's default
    // The empty dictionary counts as an element, so the list has two.
    EXPECT_EQ(d["list"].asArray().size(), 2u);
    EXPECT_TRUE(d["list"].asArray()[1].isDict());
    EXPECT_TRUE(d["absent"].isNull());
    EXPECT_TRUE(d["i"]["x"].isNull());  // indexing a non-dictionary is harmless
    EXPECT_TRUE(d["i"].asArray().empty());
}

TEST(Plist, GeometryTexts) {
    EXPECT_EQ(engine::parsePointText("{1.5,-2}"), engine::Vec2(1.5f, -2));
    EXPECT_EQ(engine::parseSizeText(" { 3 , 4 } "), engine::Size(3, 4));
    EXPECT_EQ(engine::parseRectText("{{2,4},{320,568}}"), engine::Rect(2, 4, 320, 568));
    // Nearly every text breaks one rule: too few or too many numbers, a missing brace, letters for
    // digits, a nested pair, or something after the closing brace. Spaces are fine, as the size
    // above shows.
    for (const char* bad : {"", "{1}", "{1,2,3}", "1,2", "{1,2", "{a,b}", "{{1,2},{3,4}}", "{1,2}x"})
        EXPECT_FALSE(engine::parsePointText(bad)) << bad;
    for (const char* bad : {"{1,2}", "{{1,2},{3}}", "{{1,2},{3,4},{5,6}}", "{{1,2},{3,4}", "{{{1,2}},{3,4}}"})
        EXPECT_FALSE(engine::parseRectText(bad)) << bad;
}

// Names, rectangles and the texture name go into the XML as they are, without escaping. The
// default texture is the picture that the test below saves under that name.
std::string frameList(const std::string& frames, const std::string& texture = "sheet.png") {
    return "<plist><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
           "</string></dict></dict></plist>";
}
// The rectangle stays plain text, so a malformed one can be passed in on purpose.
std::string frame(const std::string& name, const std::string& rect) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string></dict>";
}

TEST_F(DrawTest, SpriteFrameListsLoadWholeOrNotAtAll) {
    std::string root = makeRoot();
    auto sheet = redBlue(40, 20);
    // Write the sheet as a PNG through a screenshot of it.
    auto s = engine::Sprite::createWithTexture(sheet);
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 24);  // the top 40x20 of the picture, rows 24..43 up = 20..39 down
    drawAlone(s);
    ASSERT_TRUE(renderer->saveScreenshot(root + "/sheet.png"));
    auto& cache = engine::SpriteFrameCache::getInstance();
    // The cache is shared by the whole process, so frames left by another test would upset the
    // count of 2 checked below.
    cache.removeSpriteFrames();

    // Rectangles count from the top left of the saved picture. The sheet starts 20 rows down, so x
    // 0..19 is its red half and x 20..39 its blue half.
    writeFile("ok.plist",
              frameList(frame("left.png", "{{0,20},{20,20}}") + frame("right.png", "{{20,20},{20,20}}")));
    // The first frame is good and the second ends at 60 + 8 = 68, past the 64 pixels of the
    // picture. The good one comes first to show that it is not kept when a later one fails.
    writeFile("outside.plist",
              frameList(frame("a.png", "{{0,0},{8,8}}") + frame("b.png", "{{60,60},{8,8}}")));
    writeFile("badrect.plist", frameList(frame("c.png", "{{0,0},{8}}")));
    writeFile("notex.plist", frameList(frame("d.png", "{{0,0},{8,8}}"), "gone.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ok.plist"));
    for (const char* bad : {"outside.plist", "badrect.plist", "notex.plist", "missing.plist"}) {
        EXPECT_FALSE(cache.addSpriteFramesWithFile(bad)) << bad;
    }
    EXPECT_EQ(cache.count(), 2u);  // the good list stays; nothing of the bad ones came in
    EXPECT_FALSE(cache.getSpriteFrameByName("a.png"));

    auto right = engine::Sprite::createWithSpriteFrameName("right.png");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->getContentSize(), engine::Size(20, 20));
    right->setPosition(32, 32);
    drawAlone(right);
    EXPECT_GT(at(32, 32).b, 200);
    // Changing the frame keeps the sprite and its position, so the same pixel turns from blue to
    // red.
    right->setDisplayFrame(cache.getSpriteFrameByName("left.png"));
    EXPECT_TRUE(right->isFrameDisplayed(cache.getSpriteFrameByName("left.png")));
    drawAlone(right);
    EXPECT_GT(at(32, 32).r, 200);
    EXPECT_FALSE(engine::Sprite::createWithSpriteFrameName("nope.png"));
    // Both caches outlive this test, so its frames and its sheet are dropped before another test
    // can meet them.
    cache.removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace draw_test
