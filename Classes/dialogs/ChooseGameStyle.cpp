// SPDX-License-Identifier: MIT
#include "dialogs/ChooseGameStyle.h"

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TouchPriorities.h"
#include "engine/label.h"
#include "engine/menu.h"

namespace {
// Builds a full-screen page of colour swatches and keeps the tick on screen in step with the style
// saved under KEY_CURRENT_STYLE. A tap on a preset moves the tick, saves the index and then tells
// the listener. A tap on the custom swatch saves nothing yet: it opens the colour picker, and the
// choice is completed in onColorChanged() once a colour is confirmed. The position of a swatch in
// mSwatches is its style number, which the drawing, the hit test and the tick code all rely on.
constexpr float kSwatchSide = 120;
constexpr float kColumnOffsets[4] = {-228, -76, 76, 228};

// Does nothing on a null or already ticked swatch, so a swatch holds at most one tick and a single
// removeTick() clears it.
void addTick(engine::Node* swatch) {
    if (!swatch || swatch->getChildByTag(ChooseGameStyle::kTickTag)) return;
    if (auto tick = dialogs::createSprite("checked.png")) {
        tick->setPosition(60, 60);
        swatch->addChild(tick, 1, ChooseGameStyle::kTickTag);
    }
}

void removeTick(engine::Node* swatch) {
    if (swatch) swatch->removeChildByTag(ChooseGameStyle::kTickTag);
}
}  // namespace

// An open page is closed first, so the new one replaces it. The listener is attached after init()
// has run, and not at all when no page could be presented.
void ChooseGameStyle::show(engine::Node* parent, int z, ChooseGameStyleListener* listener) {
    if (sInstance) hide();
    if (auto* chooser = present(create(), parent, z)) chooser->mListener = listener;
}

// The fallback works per channel: a stored 200, 0, 40 gives 200, the table's green, 40.
engine::Color3B ChooseGameStyle::shownCustomColour() {
    const engine::Color3B fallback = getStyleTableColor(kCustomStyle);
    const engine::Color3B stored = getCustomColor();
    return {stored.r ? stored.r : fallback.r, stored.g ? stored.g : fallback.g,
            stored.b ? stored.b : fallback.b};
}

bool ChooseGameStyle::init() {
    const float w = dialogs::visibleWidth();
    if (!initWithColor(engine::Color4B(255, 255, 255, 255), w, 1136)) return false;
    enableTargetedTouches(touch_priority::kDialog);

    if (auto title = engine::Label::create(GameTexts::kStyleTitle.str(), fontList, 70)) {
        title->setColor(engine::Color3B(0, 0, 0));
        title->setPosition(w / 2, 1002);
        addChild(title);
    }
    if (auto bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), w, 50)) {
        bar->setPosition(0, 869);
        addChild(bar);
    }
    if (auto subtitle = engine::Label::create(GameTexts::kStyleHint.str(), fontList, 30)) {
        subtitle->setColor(engine::Color3B(255, 255, 255));
        subtitle->setAnchorPoint({0, 0});
        subtitle->setPosition(12, 878);
        addChild(subtitle);
    }

    // Row by row filling makes the index equal the style: row 2, column 3 gives 4 * 2 + 3 = 11,
    // the custom swatch. Rows sit at y 750, 598 and 446.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            const int style = 4 * i + j;
            const engine::Color3B c = style == kCustomStyle ? shownCustomColour() : getStyleTableColor(style);
            auto swatch =
                engine::LayerColor::create(engine::Color4B(c.r, c.g, c.b, 255), kSwatchSide, kSwatchSide);
            // Skipping a failed swatch would shift the later ones to wrong style numbers, so the
            // whole page fails instead.
            if (!swatch) return false;
            // Makes the position mean the centre of the swatch, which the column offsets,
            // symmetric about w / 2, expect.
            swatch->ignoreAnchorPointForPosition(false);
            swatch->setAnchorPoint({0.5f, 0.5f});
            swatch->setPosition(w / 2 + kColumnOffsets[j], 750 - 152 * float(i));
            if (style == kCustomStyle) {
                if (auto icon = dialogs::createSprite("colorPicker.png")) {
                    icon->setPosition(60, 60);
                    swatch->addChild(icon);
                }
            }
            addChild(swatch);
            mSwatches.push_back(swatch);
        }
    }
    const int stored = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE);
    // An out-of-range stored style leaves the page without a tick, and tickedStyle() then returns
    // -1.
    if (stored >= 0 && stored < kStyleCount) addTick(mSwatches[stored]);

    auto menu = engine::Menu::create();
    if (!menu) return false;
    menu->setPosition(0, 0);
    menu->setTouchPriority(touch_priority::kDialogMenu);
    addChild(menu, 1);
    dialogs::addTextButton(menu.get(), GameTexts::kStart.str(), "bt_bg_continue.png",
                           "bt_bg_continue_pressed.png", {w / 2, 230}, [this](engine::Ref*) { start(); });
    return true;
}

engine::LayerColor* ChooseGameStyle::getSwatch(int style) const {
    return style >= 0 && style < int(mSwatches.size()) ? mSwatches[style].get() : nullptr;
}

int ChooseGameStyle::tickedStyle() const {
    for (size_t s = 0; s < mSwatches.size(); ++s)
        if (mSwatches[s]->getChildByTag(kTickTag)) return int(s);
    return -1;
}

// Clears the other swatches before ticking the chosen one; an out-of-range style therefore ends
// with no tick at all.
void ChooseGameStyle::moveTickTo(int style) {
    for (size_t s = 0; s < mSwatches.size(); ++s)
        if (int(s) != style) removeTick(mSwatches[s]);
    addTick(getSwatch(style));
}

// The page is opaque and full-screen, so it claims every touch even off the swatches.
bool ChooseGameStyle::touchBegan(engine::Touch* touch) {
    // The swatches are children of this page, so their bounding boxes are in its coordinates and
    // the touch has to be converted to match.
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    for (size_t s = 0; s < mSwatches.size(); ++s) {
        if (!mSwatches[s]->getBoundingBox().containsPoint(p)) continue;
        const int style = int(s);
        if (style == kCustomStyle) {
            // show() would close and replace an open picker, losing the colour being mixed, hence
            // the check.
            if (!ColorPickerDialog::sIsShowing) ColorPickerDialog::show(this, 200, this);
            AudioManager::playMenuEffect();
            return true;
        }
        moveTickTo(style);
        // Saved before the listener is told, so a listener that reads the stored style finds the
        // new one.
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, style);
        AudioManager::playMenuEffect();
        if (mListener) mListener->onBGColorChanged();
        return true;
    }
    return true;
}

// Arrives from the picker's ok(), which has already stored the three channels; here the style
// index follows, and then the listener hears of both.
void ChooseGameStyle::onColorChanged(const engine::Color3B& colour) {
    engine::LayerColor* custom = getSwatch(kCustomStyle);
    removeTick(custom);
    if (custom) custom->setColor(colour);
    addTick(custom);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, kCustomStyle);
    // The previous style may still carry its tick, for example 3 beside 11; this removes it and
    // leaves the one just added.
    moveTickTo(kCustomStyle);
    if (mListener) mListener->onBGColorChanged();
}

void ChooseGameStyle::start() {
    AudioManager::playMenuEffect();
    // Copied before hide(), so nothing is read from the page once it is closed.
    ChooseGameStyleListener* listener = mListener;
    hide();
    if (listener) listener->onBack();
}
