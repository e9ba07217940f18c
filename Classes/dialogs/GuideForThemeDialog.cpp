// SPDX-License-Identifier: MIT
#include "dialogs/GuideForThemeDialog.h"

#include <cmath>

#include "base/GameTexts.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TouchPriorities.h"
#include "engine/director.h"
#include "engine/label.h"

namespace {
// Covers the screen and places a hint beside a given world point, then claims each touch until one
// lands near that point. That touch closes the overlay and is passed on to what lies below. This
// is half the side of the square that counts as near: with the point at (64, 110), x must lie
// between 19 and 109.
constexpr float kReach = 45;
}  // namespace

void GuideForThemeDialog::show(engine::Node* parent, int z, engine::Vec2 worldPoint) {
    if (sInstance) hide();
    auto guide = create();
    if (!guide || !parent) return;
    const engine::Vec2 at(-25, 0);
    guide->setPosition(at);  // before the label is placed in the guide's space
    guide->mPoint = worldPoint;
    auto label = engine::Label::create(GameTexts::kStyleGuide.str(), fontList, 30, engine::Size(0, 0),
                                       engine::TextHAlignment::Left);
    if (label) {
        // The guide has no parent yet, so only its own offset of -25 counts: a point at x 100
        // becomes 125 here, and the label starts at 170.
        const engine::Vec2 q = guide->convertToNodeSpace(worldPoint);
        label->setAnchorPoint({0, 0});
        label->setPosition(q.x + 45, q.y + 65);
        guide->addChild(label);
    }
    present(guide, parent, z, at);
}

bool GuideForThemeDialog::init() {
    if (!Layer::init()) return false;
    enableTargetedTouches(touch_priority::kThemeGuide);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
    setContentSize(visible);
    if (auto cover = dialogs::createSprite("tip_cover_for_theme.png")) {
        // Centred on what shows: a tall screen's visible area reaches below the design's band.
        cover->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        cover->setScale(2.0f);
        addChild(cover);
    }
    return true;
}

// Unlike the base class version, this can let a touch through. Touches outside the square are
// claimed and do nothing, so the overlay stays until the marked spot is tapped.
bool GuideForThemeDialog::touchBegan(engine::Touch* touch) {
    const engine::Vec2 p = touch->getLocation();
    if (std::fabs(p.x - mPoint.x) < kReach && std::fabs(p.y - mPoint.y) < kReach) {
        // Let the style button underneath take this very touch.
        hide();
        return false;
    }
    return true;
}
