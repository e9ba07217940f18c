// SPDX-License-Identifier: MIT
#include "dialogs/BallBtn.h"

#include <cstdio>

#include "base/MyCCUserDefault.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TouchPriorities.h"
#include "engine/actions.h"
#include "engine/scroll_view.h"
#include "playfield/Helpers.h"

namespace {
// Builds one ball skin's button and turns a tap on it into the stored choice. init() composes the
// background and the spinning ball, touchBegan() claims a touch only inside the visible part of
// the button, and touchEnded() repeats that test before it saves the skin and calls the listener.
// The skin is saved before the call, so the listener already finds the new value under
// KEY_CURRENT_BALL.
constexpr float kWidth = 174, kHeight = 114;
}  // namespace

engine::Ptr<BallBtn> BallBtn::create(int skin) {
    engine::Ptr<BallBtn> btn(new BallBtn());
    if (!btn->init(skin)) return nullptr;
    return btn;
}

bool BallBtn::init(int skin) {
    if (!Layer::init()) return false;
    mSkin = skin;
    setContentSize({kWidth, kHeight});
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});

    mCurrent = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL) == skin;
    mBg = dialogs::createSprite("nolock_bg.png");
    if (mBg) {
        dialogs::setImage(mBg, mCurrent ? "lock_checked_bg.png" : "lock_bg.png");
        mBg->setPosition(kWidth / 2, kHeight / 2);
        addChild(mBg, 1);
    }

    char frame[24];
    // Three-digit names: skin 7 gives c_ball007.png, 13 characters, well inside the 24-byte
    // buffer.
    std::snprintf(frame, sizeof frame, "c_ball%03d.png", skin);
    mBall = dialogs::createSprite(frame);
    // The height is a divisor below, so a picture without one is left out; a 100-high ball gets
    // scale 0.5 and is shown 50 high.
    if (mBall && mBall->getContentSize().height > 0) {
        mBall->setPosition(kWidth / 2, kHeight / 2);
        mBall->setScale(50 / mBall->getContentSize().height);
        addChild(mBall, 2);
        // A random 0 becomes -360 and a 1 becomes 360, so balls can turn either way, one turn in
        // three seconds.
        const float angle = float(getRandomCount(2) * 2 - 1) * 360;
        mBall->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, angle)));
    }

    enableTargetedTouches(touch_priority::kPickerButton);
    return true;
}

engine::Rect BallBtn::rect() const {
    return engine::Rect(0, 0, kWidth, kHeight);
}

bool BallBtn::containsPoint(engine::Vec2 worldPoint) const {
    return rect().containsPoint(convertToNodeSpace(worldPoint));
}

// A button scrolled out of the list's window is not drawn: a tap on the title band above must not pick it.
bool BallBtn::isInView(engine::Vec2 worldPoint) const {
    // The nearest scroll view above the button decides; outer ones are not asked.
    for (const engine::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* view = dynamic_cast<const engine::ScrollView*>(n))
            return engine::Rect(0, 0, view->getViewSize().width, view->getViewSize().height)
                .containsPoint(view->convertToNodeSpace(worldPoint));
    }
    return true;
}

bool BallBtn::touchBegan(engine::Touch* touch) {
    if (!isVisible() || !containsPoint(touch->getLocation()) || !isInView(touch->getLocation())) return false;
    if (mBg) mBg->setOpacity(200);
    return true;
}

void BallBtn::touchEnded(engine::Touch* touch) {
    // Restored before the checks, so a finger lifted elsewhere does not leave the button dimmed.
    if (mBg) mBg->setOpacity(255);
    const engine::Vec2 p = touch->getLocation();
    if (!containsPoint(p) || !isInView(p) || !mListener) return;
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_BALL, mSkin);
    mListener->onClick();
}
