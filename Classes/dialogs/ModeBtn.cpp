// SPDX-License-Identifier: MIT
#include "dialogs/ModeBtn.h"

#include <cstdio>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TouchPriorities.h"

namespace {
// Shared by the layer size, the background's centre and the touch area. The title's fixed position
// (75, 40) is half of these and must follow any change.
constexpr float kWidth = 150, kHeight = 80;

}  // namespace

engine::Ptr<ModeBtn> ModeBtn::create(int index) {
    engine::Ptr<ModeBtn> btn(new ModeBtn());
    if (!btn->init(index)) return nullptr;
    return btn;
}

bool ModeBtn::init(int index) {
    // Alpha 0 keeps the layer itself invisible; it only provides the area.
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, kHeight)) return false;
    mIndex = index;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});

    char bg[32];
    // Picks one picture per row of three, repeating every twelve modes: index 17 gives 17 % 12 =
    // 5, then 5 / 3 = 1, so bt_bg_main_1.png.
    std::snprintf(bg, sizeof bg, "bt_bg_main_%d.png", (index % 12) / 3);
    if (auto sprite = dialogs::createSprite(bg)) {
        sprite->setPosition(kWidth / 2, kHeight / 2);
        addChild(sprite);
    }

    const ModeRecord* mode = findModeRecord(index);
    // An index without a record gets an empty title at size 30 instead of failing.
    mTitle = engine::Label::create(mode ? mode->title.str() : "", fontList, mode ? mode->labelSize : 30);
    if (!mTitle) return false;
    mTitle->setPosition(75, 40);
    mTitle->setColor(engine::Color3B(255, 255, 255));
    addChild(mTitle);

    // At -228 the button is asked before the start menu, which claims every touch at -139.
    enableTargetedTouches(touch_priority::kPickerButton);
    return true;
}

engine::Rect ModeBtn::rect() const {
    return engine::Rect(0, 0, kWidth, kHeight);
}

bool ModeBtn::containsPoint(engine::Vec2 worldPoint) const {
    return rect().containsPoint(convertToNodeSpace(worldPoint));
}

bool ModeBtn::touchBegan(engine::Touch* touch) {
    if (!isVisible() || !containsPoint(touch->getLocation())) return false;
    setScale(0.9f);
    return true;
}

void ModeBtn::touchEnded(engine::Touch* touch) {
    // Restored before the test, because the hit area shrinks with the node: at 0.9 it would cover
    // only 135 x 72.
    setScale(1.0f);
    if (!containsPoint(touch->getLocation())) return;
    AudioManager::playMenuEffect();
    // Saved before onPlay, which passes no index.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, mIndex);
    if (mListener) mListener->onPlay();
}
