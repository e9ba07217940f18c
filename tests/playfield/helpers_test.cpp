// SPDX-License-Identifier: MIT
// The shared helpers: random counts, the ball skin's frame name, ball tinting, button backgrounds.
#include <gtest/gtest.h>

#include "base/MyCCUserDefault.h"
#include "engine/clock.h"
#include "harness/ModeHarness.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

namespace {

// Calls the shared helpers directly, without starting a mode. getRandomCount takes its value from
// the current clock, so the random test installs a virtual one, moves it by hand between draws and
// removes it before the local clock goes out of scope. The other tests create a harness first,
// because they need its stored settings or its sprite frames.
TEST(RandomCount, StaysInRangeAndRepeatsWithinOneMicrosecond) {
    engine::VirtualClock clock(1'700'000'000'123'456);
    engine::setCurrentClock(&clock);
    EXPECT_EQ(getRandomCount(1), 0);
    EXPECT_EQ(getRandomCount(0), 0) << "no division by zero";
    EXPECT_EQ(getRandomCount(-5), 0);
    const int a = getRandomCount(1000);
    EXPECT_EQ(getRandomCount(1000), a) << "same microsecond, same value";
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 2000; ++i) {
        clock.advanceMicros(13);
        const int v = getRandomCount(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        ++seen[size_t(v)];
    }
    // An even spread would give each value about 286 of the 2000 draws; 150 leaves wide room and
    // still catches a value that hardly ever comes up.
    for (int n : seen) EXPECT_GT(n, 150);
    int plus = 0;
    for (int i = 0; i < 1000; ++i) plus += getRandomSign() > 0;
    EXPECT_GT(plus, 400);
    EXPECT_LT(plus, 600);
    engine::setCurrentClock(nullptr);
}

TEST(BallName, FollowsTheStoredSkinWithSkinOneForNoneOrNonsense) {
    harness::ModeHarness h;
    struct Case {
        int stored;
        const char* name;
    };
    // Skins 1 to 48 are valid and their number is padded to three digits. 0 means that none was
    // chosen, while 49 and -3 are out of range; all three fall back to skin 1.
    for (Case c : {Case{0, "c_ball001.png"}, Case{7, "c_ball007.png"}, Case{48, "c_ball048.png"},
                   Case{49, "c_ball001.png"}, Case{-3, "c_ball001.png"}}) {
        h.storeInt(KEY_CURRENT_BALL, c.stored);
        EXPECT_EQ(getBallName(), c.name) << c.stored;
    }
}

TEST(BallColor, TintsAllButTheMulticolouredSkins) {
    harness::ModeHarness h;
    const engine::Color3B red(255, 0, 0), white(255, 255, 255);
    auto tinted = [&](const std::string& frame) {
        auto s = GamePhysicsCCSprite::createWithType({0, 0}, frame, "ball_follow");
        if (!s) return false;
        // Starting from white means that a red result can only come from setBallColor.
        s->setColor(white);
        setBallColor(s, red);
        return s->getColor() == red;
    };
    EXPECT_TRUE(tinted("c_ball038.png"));
    EXPECT_FALSE(tinted("c_ball039.png"));
    EXPECT_FALSE(tinted("c_ball040.png"));
    EXPECT_FALSE(tinted("c_ball048.png"));
    EXPECT_TRUE(tinted("c_ball001.png"));
    setBallColor(nullptr, red);  // nothing to do

    auto plain = engine::Sprite::createWithSpriteFrameName("c_ball042.png");
    ASSERT_NE(plain, nullptr);
    setBallColor(plain, red);
    EXPECT_EQ(plain->getColor(), white) << "plain sprites read their frame's name";
}

TEST(MenuItemBg, IsACentredRectangleOnTheParent) {
    harness::ModeHarness h;
    auto parent = engine::Node::create();
    engine::LayerColor* bg = setMenuItemBg(parent, {200, 100}, {10, 20, 30, 128}, 120, 40);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), parent.get());
    // The position given is the centre: 200 - 120 / 2 = 140 and 100 - 40 / 2 = 80 for the lower
    // left corner.
    EXPECT_EQ(bg->getBoundingBox(), engine::Rect(140, 80, 120, 40));
    EXPECT_EQ(bg->getOpacity(), 128);

    auto menu = engine::Menu::create();
    bool pressed = false;
    engine::LayerColor* button = setMenuItem(
        parent, menu, "OK", [&](engine::Ref*) { pressed = true; }, {320, 500}, {0, 0, 0},
        {255, 255, 255, 255}, 200, 60, 30);
    ASSERT_NE(button, nullptr);
    // Centred again: 320 - 200 / 2 = 220 and 500 - 60 / 2 = 470.
    EXPECT_EQ(button->getBoundingBox(), engine::Rect(220, 470, 200, 60));
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    // Activating the item runs its callback directly, so no touch has to be simulated to show that
    // the button is wired up.
    static_cast<engine::MenuItem*>(menu->getChildren()[0].get())->activate();
    EXPECT_TRUE(pressed);
}

}  // namespace
