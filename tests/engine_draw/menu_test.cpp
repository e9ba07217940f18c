// SPDX-License-Identifier: MIT
// Menus: which touches they claim and when an item's callback runs.
#include "engine/menu.h"
#include "draw_fixture.h"

namespace draw_test {
namespace {

using engine::TouchPhase;

// A layer below the menu that claims whatever reaches it.
class Catcher : public engine::Layer {
  public:
    static engine::Ptr<Catcher> create() {
        engine::Ptr<Catcher> c(new Catcher());
        c->init();
        c->setTouchMode(engine::TouchMode::OneByOne);
        c->setTouchPriority(0);
        c->setTouchEnabled(true);
        return c;
    }
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class MenuTest : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        catcher = Catcher::create();
        scene->addChild(catcher);
        auto normal = engine::Sprite::createWithTexture(white(20, 20));
        auto pressed = engine::Sprite::createWithTexture(redBlue(20, 20));
        item = engine::MenuItemSprite::create(normal, pressed, nullptr, [this](engine::Ref*) { ++fired; });
        item->setPosition(32, 32);  // covers 22..42
        menu = engine::Menu::createWithArray({item.get()});
        menu->setPosition(0, 0);
        scene->addChild(menu);
        frames(1);
    }
    void touch(TouchPhase phase, float x, float y) {
        engine::Director::getInstance().queueTouches(phase, {{0, engine::Vec2(x, y)}});
        frames(1);
    }
    void tap(float x0, float y0, float x1, float y1) {
        touch(TouchPhase::Began, x0, y0);
        touch(TouchPhase::Ended, x1, y1);
    }

    engine::Ptr<Catcher> catcher;
    engine::Ptr<engine::MenuItemSprite> item;
    engine::Ptr<engine::Menu> menu;
    int fired = 0;
};

TEST_F(MenuTest, CallbackRunsOnReleaseInsideTheItemOnly) {
    touch(TouchPhase::Began, 30, 30);
    EXPECT_EQ(fired, 0);  // not on press
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    touch(TouchPhase::Moved, 60, 60);
    EXPECT_FALSE(item->isSelected());  // dragged off: the pressed look goes
    touch(TouchPhase::Moved, 35, 35);
    EXPECT_TRUE(item->isSelected());
    touch(TouchPhase::Ended, 35, 35);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->isSelected());

    tap(30, 30, 60, 60);  // released outside
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(catcher->began, 0);  // the menu swallowed both touches
}

TEST_F(MenuTest, ATapExactlyOnTheBorderHitsAndOneJustOutsideMisses) {
    // The item covers 22..42 on both axes.
    struct Case {
        float x, y;
        int fires;
    };
    for (Case c : {Case{22, 32, 1}, {42, 32, 1}, {32, 22, 1}, {32, 42, 1}, {21.9f, 32, 0}, {32, 42.1f, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        fired = 0;
        tap(c.x, c.y, c.x, c.y);
        EXPECT_EQ(fired, c.fires);
    }
}

TEST_F(MenuTest, ClaimsOnlyTouchesOnAnEnabledShownItem) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        float x = 32;
    };
    const Case cases[] = {
        {"missed the item", [] {}, 5},
        {"item disabled", [this] { item->setEnabled(false); }},
        {"item hidden", [this] { item->setVisible(false); }},
        {"menu hidden", [this] { menu->setVisible(false); }},
        {"menu disabled", [this] { menu->setEnabled(false); }},
        // Shrunk to nothing, a point has no inverse: the touch must not be taken as already local.
        {"item shrunk to nothing", [this] { item->setScale(0); }, 5},
        {"menu shrunk to nothing", [this] { menu->setScaleY(0); }, 5},
        {"ancestor hidden",
         [this] {
             auto holder = engine::Node::create();
             holder->setVisible(false);
             menu->removeFromParent(false);
             holder->addChild(menu);
             scene->addChild(holder);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup();
        tap(c.x, c.x, c.x, c.x);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(catcher->began, 1);
        TearDown();
    }
    SetUp();  // leave the fixture as the framework expects to tear it down
}

TEST_F(MenuTest, PriorityDecidesWhoSeesTheTouchFirst) {
    EXPECT_EQ(menu->getTouchPriority(), engine::Menu::kDefaultPriority);
    // A claiming layer ahead of the menu takes the touch; the item never fires.
    catcher->setTouchPriority(-200);
    tap(32, 32, 32, 32);
    EXPECT_EQ(catcher->began, 1);
    EXPECT_EQ(fired, 0);
    menu->setTouchPriority(-300);
    tap(32, 32, 32, 32);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, TurningTouchesOffMidPressLetsGoOfTheItem) {
    touch(TouchPhase::Began, 32, 32);
    ASSERT_TRUE(item->isSelected());
    menu->setTouchEnabled(false);
    EXPECT_FALSE(item->isSelected());
    menu->setTouchEnabled(true);
    touch(TouchPhase::Ended, 32, 32);  // the menu no longer follows that finger
    EXPECT_EQ(fired, 0);
    tap(32, 32, 32, 32);  // and is free for the next one
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    item->setCallback([this](engine::Ref*) {
        ++fired;
        menu->removeFromParent(true);
        menu = nullptr;
        item = nullptr;
    });
    tap(32, 32, 32, 32);
    EXPECT_EQ(fired, 1);
    frames(2);
}

TEST_F(MenuTest, LabelItemsGrowWhilePressedAndMayWidenTheirTouchArea) {
    auto label = engine::Sprite::createWithTexture(white(10, 10));
    auto li = engine::MenuItemLabel::create(label, [this](engine::Ref*) { ++fired; });
    li->setPosition(10, 54);  // covers 5..15
    menu->addChild(li);
    EXPECT_EQ(li->getContentSize(), engine::Size(10, 10));
    touch(TouchPhase::Began, 10, 54);
    EXPECT_FLOAT_EQ(li->getScale(), 1.2f);
    touch(TouchPhase::Ended, 10, 54);
    EXPECT_FLOAT_EQ(li->getScale(), 1.0f);
    EXPECT_EQ(fired, 1);

    tap(18, 54, 18, 54);
    EXPECT_EQ(fired, 1);
    li->setContentSize({20, 10});  // a wider button around the same label: now 0..20
    tap(18, 54, 18, 54);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace draw_test
