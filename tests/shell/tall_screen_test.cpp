// SPDX-License-Identifier: MIT
// Every control of the menus and dialogs lies wholly on screen on tall, common and wide phones, the
// playfield's frame is in view and the resume hint is centred.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "dialogs/BallBtn.h"
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/GameBallListDialog.h"
#include "dialogs/GameStartDialog.h"
#include "dialogs/ModeBtn.h"
#include "engine/color_picker.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/GameLayer.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Takes the box around the four corners after each is moved to world space, so a scaled or turned
// node still gets an upright rectangle. A scroll view is measured by its view size instead of its
// content size, as only the window has to fit.
Rect worldRect(const Node* n) {
    auto* scroll = dynamic_cast<const engine::ScrollView*>(n);
    const engine::Size s = scroll ? scroll->getViewSize() : n->getContentSize();
    // The bounds start inside out, so the first corner replaces all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
        const Vec2 w = n->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A node's own flag says nothing about its parents, so one hidden ancestor is enough to make the
// answer false.
bool shown(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The kinds of node that get measured. A button class that derives from none of these is passed
// over by the walk, so a new kind has to be added here to be checked.
bool isControl(const Node* n) {
    return dynamic_cast<const engine::MenuItem*>(n) || dynamic_cast<const engine::ScrollView*>(n) ||
           dynamic_cast<const ModeBtn*>(n) || dynamic_cast<const BallBtn*>(n) ||
           dynamic_cast<const engine::ColorPicker*>(n);
}

// Controls that show but stick out of the screen. A control (partly) scrolled out of its scroll view, or
// on a page of the mode pager that is not the current one, is not on screen by design and is left out;
// a scroll view's own window must be on screen.
void collectCut(const Node* n, const Rect& screen, const Rect* clip, std::vector<std::string>* cut) {
    // A hidden node ends the walk for its whole subtree.
    if (!n->isVisible()) return;
    Rect view;
    if (auto* scroll = dynamic_cast<const engine::ScrollView*>(n)) {
        const Vec2 o = scroll->convertToWorldSpace({0, 0});
        view = Rect(o.x, o.y, scroll->getViewSize().width, scroll->getViewSize().height);
        // Points at this call's local, which outlives the recursion below; siblings keep the
        // caller's clip because the pointer is passed by value. Setting it before the control
        // check holds a scroll view against its own window, not an outer one.
        clip = &view;
    }
    if (isControl(n) && shown(n)) {
        const Rect r = worldRect(n);
        const bool scrolledAway = clip && (r.getMinX() < clip->getMinX() || r.getMaxX() > clip->getMaxX() ||
                                           r.getMinY() < clip->getMinY() || r.getMaxY() > clip->getMaxY());
        // Decided by the button's middle. On a screen spanning 0 to 640, a button from 600 to 700
        // has its middle at 650 and is skipped, while one from 560 to 660 has it at 610 and is
        // reported as cut.
        const bool otherPage = dynamic_cast<const ModeBtn*>(n) &&
                               (r.getMidX() < screen.getMinX() || r.getMidX() > screen.getMaxX());
        // Half a unit of slack absorbs float rounding in the world transform.
        const float e = 0.5f;
        if (!scrolledAway && !otherPage &&
            (r.getMinX() < screen.getMinX() - e || r.getMaxX() > screen.getMaxX() + e ||
             r.getMinY() < screen.getMinY() - e || r.getMaxY() > screen.getMaxY() + e))
            cut->push_back(std::string(typeid(*n).name()) + " at (" + std::to_string(r.getMinX()) + "," +
                           std::to_string(r.getMinY()) + ") " + std::to_string(r.size.width) + "x" +
                           std::to_string(r.size.height));
    }
    for (const auto& child : n->getChildren()) collectCut(child.get(), screen, clip, cut);
}

// Returns one line of text per cut control, and the tests compare the list with an empty one so
// that a failure prints the type, position and size of each offender. The screen starts at the
// visible origin, which need not be zero.
std::vector<std::string> cutControls() {
    auto& d = engine::Director::getInstance();
    const Vec2 o = d.getVisibleOrigin();
    const Rect screen(o.x, o.y, d.getVisibleSize().width, d.getVisibleSize().height);
    std::vector<std::string> cut;
    collectCut(d.getRunningScene(), screen, nullptr, &cut);
    return cut;
}

struct Screen {
    int w, h;
};

class TallScreen : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        harness::Options options;
        options.hosting = harness::Hosting::Scene;
        options.frameWidth = GetParam().w;
        options.frameHeight = GetParam().h;
        h = std::make_unique<harness::ModeHarness>(options);
        // Stored before the launch, so the value is already there when the scene starts.
        h->storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);  // the one-time guide is not what is measured
        ASSERT_TRUE(h->launchScene());
        h->step(2);
    }
    std::unique_ptr<harness::ModeHarness> h;
};

TEST_P(TallScreen, EveryPageOfTheMenuThePickerAndTheBallListFitOnScreen) {
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE("menu page " + std::to_string(page));
        EXPECT_EQ(cutControls(), std::vector<std::string>{});
        if (GameStartDialog::sInstance) GameStartDialog::sInstance->next();
        // Lets the page change settle before the next check, since a button still moving could
        // have its middle on screen and an edge off it.
        h->step(30);
    }
    GameLayer* scene = h->gameLayer();
    scene->onShowSetColor();
    h->step(2);
    // Fatal on failure, because the chooser's instance is the parent handed to the picker below.
    ASSERT_TRUE(ChooseGameStyle::sIsShowing);
    EXPECT_EQ(cutControls(), std::vector<std::string>{}) << "the style chooser";
    ColorPickerDialog::show(ChooseGameStyle::sInstance, 200, nullptr);
    h->step(2);
    EXPECT_EQ(cutControls(), std::vector<std::string>{}) << "the colour picker";
    // The picker was opened on the chooser, so it is closed first, before the scene goes back and
    // opens the ball list.
    ColorPickerDialog::hide();
    scene->onBack();
    h->step(2);
    scene->onShowBallList();
    h->step(2);
    ASSERT_TRUE(GameBallListDialog::sIsShowing);
    EXPECT_EQ(cutControls(), std::vector<std::string>{}) << "the ball list";
}

TEST_P(TallScreen, TheGameOverDialogFitsAndThePlayfieldFrameIsInView) {
    Container* field = h->startMode(0);
    ASSERT_NE(field, nullptr);
    const Rect frame = worldRect(field->getContainerBg());
    auto& d = engine::Director::getInstance();
    EXPECT_GE(frame.getMinX(), d.getVisibleOrigin().x - 0.5f);
    EXPECT_LE(frame.getMaxX(), d.getVisibleOrigin().x + d.getVisibleSize().width + 0.5f);
    ASSERT_NE(h->gameLayer()->getDescLabel(), nullptr);
    // This position is relative to the label's parent, so no visible origin is added, unlike in
    // the world-space frame checks above.
    EXPECT_NEAR(h->gameLayer()->getDescLabel()->getPositionX(), d.getVisibleSize().width / 2, 0.5f)
        << "the resume hint is centred like the tip";
    const harness::ModePlay* play = harness::findModePlay(0);
    ASSERT_NE(play, nullptr);
    play->startPlay(*h);
    play->causeMiss(*h);
    h->runSeconds(2);
    EXPECT_EQ(cutControls(), std::vector<std::string>{}) << "the game over dialog";
}

// What a playfield draws above and below its design (pieces coming in above, a board as tall as the
// screen) is covered in the style colour, so every screen shape shows the same field; a wider screen's
// side margins are played in and stay open.
TEST_P(TallScreen, TheStyleColourCoversEverythingAboveAndBelowTheDesign) {
    Container* field = h->startMode(44);  // SNAKE: a board that spans the visible height
    ASSERT_NE(field, nullptr);
    auto& d = engine::Director::getInstance();
    const Vec2 o = d.getVisibleOrigin();
    const engine::Size v = d.getVisibleSize();
    // Spans the full visible width, so side margins count as design and only points above 1136 or
    // below 0 need a mask. The board's expected middle, 568, is half of 1136.
    const Rect design(o.x, 0, v.width, 1136);
    const Rect board = worldRect(field->getChildByTag(1000));
    EXPECT_NEAR(board.getMidY(), 568, 0.5f) << "the board is centred on the design";
    EXPECT_NEAR(board.getMidX(), o.x + v.width / 2, 0.5f);

    const auto& masks = h->gameLayer()->getOutsideMasks();
    const engine::Color3B style = h->gameLayer()->getBgLayer()->getColor();
    for (const auto& mask : masks) {
        // Drawing order decides what covers what: a mask has to come after the field to hide
        // pieces outside the design.
        EXPECT_GT(mask->getZOrder(), field->getZOrder());
        EXPECT_EQ(mask->getColor(), style);
    }
    int uncovered = 0, overDesign = 0;
    // Samples a grid 7 units apart, starting one unit inside the corner. A visible area of 640 by
    // 1136 gives 92 columns and 163 rows.
    for (float x = o.x + 1; x < o.x + v.width; x += 7) {
        for (float y = o.y + 1; y < o.y + v.height; y += 7) {
            const float edge = std::min({std::abs(x - design.getMinX()), std::abs(x - design.getMaxX()),
                                         std::abs(y - design.getMinY()), std::abs(y - design.getMaxY())});
            if (edge < 1) continue;  // the border itself belongs to neither side
            const bool inDesign = design.containsPoint({x, y});
            bool masked = false;
            for (const auto& mask : masks) masked = masked || worldRect(mask.get()).containsPoint({x, y});
            // Each bool adds 0 or 1. An unmasked point at y 1200 counts as uncovered, and a masked
            // one at y 600 counts as over the design; both totals must end at zero.
            uncovered += !inDesign && !masked;
            overDesign += inDesign && masked;
        }
    }
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(overDesign, 0);
}

// Height over width runs from about 2.17 (1080x2340) down to 1.26 (900x1136), with 640x1136 as
// tall as the design itself. The name built here may hold only letters, digits and underscores,
// hence the plain "x".
INSTANTIATE_TEST_SUITE_P(Phones, TallScreen,
                         ::testing::Values(Screen{1080, 2340}, Screen{720, 1280}, Screen{768, 1024},
                                           Screen{640, 1136}, Screen{900, 1136}),
                         [](const auto& param) {
                             return std::to_string(param.param.w) + "x" + std::to_string(param.param.h);
                         });

}  // namespace
