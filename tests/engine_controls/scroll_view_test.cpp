// SPDX-License-Identifier: MIT
#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include <functional>

#include "controls_fixture.h"
#include "engine/renderer.h"
#include "engine/sprite.h"

using namespace engine;
using controls_test::RecordingLayer;

namespace {

// A 100 x 200 window at (50, 50) onto a 100 x 1000 list, as the ball list uses it.
class ScrollViewTest : public controls_test::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        view = ScrollView::create(Size(100, 200));
        ASSERT_NE(view.get(), nullptr);
        view->setDirection(ScrollDirection::Vertical);
        // Once the view exists, its content size means the list inside; the window keeps the 100 x
        // 200 given to create().
        view->setContentSize(Size(100, 1000));
        view->setPosition(50, 50);
        view->setTouchPriority(-229);
        scene->addChild(view.get());
    }
    Ptr<ScrollView> view;
};

TEST_F(ScrollViewTest, OffsetIsClampedToTheEnds) {
    EXPECT_EQ(view->getContentSize(), Size(100, 1000));
    EXPECT_EQ(view->getViewSize(), Size(100, 200));
    // The lowest offset is view height minus content height, 200 - 1000 = -800, which brings the
    // top of the list to the top of the window. At 0 the bottom of the list is in view.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -800));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    // The last case also asks for 40 sideways. The content is as wide as the view, so x stays 0.
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, -300}, {0, -300}},
        {{0, -2000}, {0, -800}},
        {{0, 500}, {0, 0}},
        {{40, -10}, {0, -10}},
    };
    for (auto& [asked, got] : cases) {
        view->setContentOffset(asked);
        EXPECT_EQ(view->getContentOffset(), got) << asked.x << "," << asked.y;
    }
    // Content shorter than the view sits at its top and cannot move.
    view->setContentSize(Size(100, 50));
    view->setContentOffset(Vec2(0, -20));
    // 200 - 50 = 150 raises the short content until its top edge meets the top of the view.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 150));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesOverFrames) {
    view->setContentOffset(Vec2(0, -800));
    view->setContentOffset(Vec2(0, -5000), true);
    // The target is past the end and the view already rests there, so the offset stays at -800.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    view->setContentOffsetInDuration(Vec2(0, -100), 0.5f);
    // Half a second is 30 frames. After 10 the offset is on its way, and 30 more take it well past
    // the end of the animation, where it must stop exactly on the target.
    frames(10);
    float mid = view->getContentOffset().y;
    EXPECT_GT(mid, -800);
    EXPECT_LT(mid, -100);
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAndKeepsTheLastStep) {
    view->setContentOffset(Vec2(0, -800));
    // The window covers x 50 to 150 and y 50 to 250, so this point is inside.
    touch(TouchPhase::Began, 100, 100);
    EXPECT_TRUE(view->isDragging());
    touch(TouchPhase::Moved, 100, 103);  // jitter: still a tap
    EXPECT_EQ(view->getScrollDistance(), Vec2(0, 0));
    EXPECT_FALSE(view->isTouchMoved());
    touch(TouchPhase::Moved, 100, 130);
    EXPECT_TRUE(view->isTouchMoved());
    // The first counted step is measured from where the touch began, 130 - 100, so the 3 points
    // held back as jitter are not lost: -800 + 30 = -770.
    EXPECT_EQ(view->getScrollDistance(), Vec2(0, 30));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -770));
    touch(TouchPhase::Moved, 140, 135);  // sideways motion is ignored in a vertical view
    // The distance is that of the latest step, 135 - 130, and not the total since the touch began.
    EXPECT_EQ(view->getScrollDistance(), Vec2(0, 5));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -765));
    touch(TouchPhase::Ended, 140, 135);
    EXPECT_FALSE(view->isDragging());
    // Still readable when the buttons inside hear of the end of the touch.
    EXPECT_EQ(view->getScrollDistance(), Vec2(0, 5));

    touch(TouchPhase::Began, 100, 100);
    // A new touch clears the old step, so a tap after a drag is not taken for a drag.
    EXPECT_EQ(view->getScrollDistance(), Vec2(0, 0));
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(view->getScrollDistance(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DragStopsAtTheEndsWhenNotBounceable) {
    view->setContentOffset(Vec2(0, -20));
    touch(TouchPhase::Began, 100, 200);
    touch(TouchPhase::Moved, 100, 100);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -120));
    touch(TouchPhase::Moved, 100, 240);
    // -120 + 140 would be 20, past the end, so the offset stops at 0.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    touch(TouchPhase::Ended, 100, 240);
    // One second passes, to show that nothing carries on or springs back after the release.
    frames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ClaimsInsideWithoutSwallowingAndIgnoresOutside) {
    auto button = RecordingLayer::create(-228, true);  // like the skin buttons inside the list
    scene->addChild(button.get());
    touch(TouchPhase::Began, 60, 60);
    EXPECT_TRUE(view->isDragging());
    // The layer at -228 is asked after the view at -229. That it still hears the touch shows that
    // the view claimed it without swallowing it.
    EXPECT_EQ(button->began, 1);
    touch(TouchPhase::Ended, 60, 60);
    EXPECT_EQ(button->ended, 1);

    touch(TouchPhase::Began, 300, 600);  // outside the view
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(button->began, 2);
    touch(TouchPhase::Ended, 300, 600);

    view->setVisible(false);
    touch(TouchPhase::Began, 60, 60);
    EXPECT_FALSE(view->isDragging());
    touch(TouchPhase::Ended, 60, 60);
}

TEST_F(ScrollViewTest, ADragCutShortLeavesTheViewFreeForTheNextOne) {
    struct Case {
        const char* name;
        // Interrupts a drag halfway, without an Ended event; each case does it in another way.
        std::function<void(ScrollView*)> cut;
    };
    const Case cases[] = {
        {"touches turned off and on",
         [](ScrollView* v) {
             v->setTouchEnabled(false);
             v->setTouchEnabled(true);
         }},
        {"removed and added again",
         [this](ScrollView* v) {
             // The fixture's own pointer keeps the view alive while it has no parent.
             v->removeFromParent(false);
             scene->addChild(v);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the offset at -750, so each case starts again from -800.
        view->setContentOffset(Vec2(0, -800));
        touch(TouchPhase::Began, 100, 100);
        touch(TouchPhase::Moved, 100, 130);
        ASSERT_TRUE(view->isDragging());
        c.cut(view.get());
        EXPECT_FALSE(view->isDragging());
        // The late end of the interrupted touch must not upset the view before the next drag
        // begins.
        touch(TouchPhase::Ended, 100, 130);
        touch(TouchPhase::Began, 100, 100);
        EXPECT_TRUE(view->isDragging());
        touch(TouchPhase::Moved, 100, 120);
        // -800 + 30 from the drag that was cut short, + 20 from the new one: the interruption
        // keeps the offset already reached.
        EXPECT_EQ(view->getContentOffset(), Vec2(0, -750));
        touch(TouchPhase::Ended, 100, 120);
    }
}

// Records the clipping calls around what is drawn.
class ClipRecorder : public Renderer {
  public:
    void beginFrame(const Color4B&) override {}
    void drawQuad(Texture2D*, const Vertex[4], BlendMode) override {
        // Writes down whether a clip was active when the quad arrived, so the order of calls can
        // be checked from the events alone.
        events.push_back(depth > 0 ? "quad clipped" : "quad");
    }
    void pushClip(const Rect& r) override {
        ++depth;
        clips.push_back(r);
        events.push_back("push");
    }
    void popClip() override {
        --depth;
        events.push_back("pop");
    }
    void endFrame() override {}
    // Pushes minus pops; it has to be back at 0 after a visit, or the clip would spill over to
    // whatever is drawn next.
    int depth = 0;
    std::vector<Rect> clips;
    std::vector<std::string> events;
};

TEST_F(ScrollViewTest, DrawsItsContentClippedToTheViewInWorldSpace) {
    auto holder = Node::create();
    holder->setPosition(10, 10);
    // A moved and scaled parent makes world coordinates differ from the view's own, so a clip
    // given in local points would be noticed.
    holder->setScale(2);
    view->removeFromParent();
    holder->addChild(view.get());
    scene->addChild(holder.get());
    auto sprite = Sprite::createWithTexture(solidTexture(4, 4).get());
    sprite->setPosition(20, 20);
    // The sprite goes into the container that scrolls, and its place near the corner is inside the
    // window at offset 0.
    view->getContainer()->addChild(sprite.get());

    ClipRecorder r;
    scene->visit(r, AffineTransform::identity(), 1);
    ASSERT_EQ(r.clips.size(), 1u);
    // The corner is 10 + 2 * 50 = 110 on both axes, and the 100 x 200 window doubles to 200 x 400.
    EXPECT_EQ(r.clips[0], Rect(110, 110, 200, 400));
    EXPECT_EQ(r.depth, 0);
    EXPECT_EQ(r.events, (std::vector<std::string>{"push", "quad clipped", "pop"}));
}

}  // namespace
