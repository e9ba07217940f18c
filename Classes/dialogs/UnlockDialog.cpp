// SPDX-License-Identifier: MIT
#include "dialogs/UnlockDialog.h"

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TouchPriorities.h"
#include "engine/director.h"
#include "engine/label.h"
#include "host/AppUtilsNS.h"
#include "host/MyAnalytics.h"
#include "host/MySocialManager.h"
#include "playfield/Helpers.h"

// Asks the player a modal question on a white panel and carries out the answer. show stores the
// kind in this static before it calls create, because init takes no arguments and reads the kind
// from here to choose the message and the right-hand button. Both buttons close the dialog through
// hide; ok then goes on to a share or a rating.
int UnlockDialog::mUnlockType = 0;

namespace {

const StringValue kTitle{"UNLOCK NEW MODE", "解锁新的模式"};
const StringValue kRateMessage{"Hi,Please give a rate\nUnlock new game mode",
                               "亲，如果喜欢就评价一下吧\n还可以解锁新的模式哦"};
const StringValue kShareMessage{"Hi,Share game to Facebook\nUnlock new game mode",
                                "亲，分享游戏到微信朋友圈\n还可以解锁新的模式哦"};
const StringValue kNoThanks{"No,Thanks", "不，谢谢"};
const StringValue kRateUnlock{"Rate Unlock", "评价解锁"};
const StringValue kShareUnlock{"Share Unlock", "分享解锁"};

// A label that cannot be created is skipped, so the dialog still opens without that text.
void addText(engine::Node* parent, const std::string& text, float size, engine::Vec2 centre) {
    auto label = engine::Label::create(text, fontList, size);
    if (!label) return;
    label->setColor(engine::Color3B(0, 0, 0));
    label->setPosition(centre);
    parent->addChild(label);
}
}  // namespace

void UnlockDialog::show(engine::Node* parent, int z, int kind) {
    // Only one dialog is open at a time: a second show replaces the first.
    if (sInstance) hide();
    mUnlockType = kind;
    auto dialog = create();
    if (!dialog || !parent) return;
    auto panel = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    if (!panel) return;
    // The panel covers the whole visible area (a tall screen's starts below the design's origin); the
    // texts and buttons are placed for the 640 x 1136 design, kept in its middle.
    const float bottom = engine::Director::getInstance().getVisibleOrigin().y;
    panel->setPosition(0, bottom);
    // The vertical offset cancels the panel's own position, and the horizontal one centres the
    // design: a view 720 wide gives (720 - 640) / 2 = 40.
    present(dialog, panel, 0, {(dialogs::visibleWidth() - 640) / 2, -bottom});
    parent->addChild(panel, z);
}

void UnlockDialog::hide() {
    // The white panel holding the dialog goes with it.
    if (sInstance) close(sInstance->getParent());
}

bool UnlockDialog::init() {
    if (!Layer::init()) return false;
    enableTargetedTouches(touch_priority::kUnlockDialog);

    mMenu = engine::Menu::create();
    if (!mMenu) return false;
    mMenu->setPosition(0, 0);
    mMenu->setTouchPriority(touch_priority::kUnlockMenu);
    addChild(mMenu, 100);

    const int kind = mUnlockType;
    addText(this, kTitle.str(), 50, {320, 904});
    const std::string message = kind == kRate    ? kRateMessage.str()
                                : kind == kShare ? kShareMessage.str()
                                                 : "";
    addText(this, message, 40, {320, 568});

    const std::string left = kNoThanks.str();
    // A kind other than rate or share has an empty message and the No,Thanks text on both buttons;
    // ok then only closes the dialog.
    const std::string right = kind == kRate ? kRateUnlock.str() : kind == kShare ? kShareUnlock.str() : left;
    const engine::Color4B white(255, 255, 255, 255);
    setMenuItem(
        this, mMenu, left, [this](engine::Ref*) { back(); }, {160, 350}, engine::Color3B(0, 0, 0), white, 300,
        100, 45);
    setMenuItem(
        this, mMenu, right, [this](engine::Ref*) { ok(); }, {480, 350}, engine::Color3B(255, 0, 0), white,
        300, 100, 45);
    return true;
}

void UnlockDialog::back() {
    AudioManager::playMenuEffect();
    hide();
}

void UnlockDialog::ok() {
    AudioManager::playMenuEffect();
    // The kind is copied first and no member is used after hide, since closing may free this
    // dialog.
    const int kind = mUnlockType;
    hide();
    if (kind == kShare) {
        MySocialManager::showShareActivity();
    } else if (kind == kRate) {
        AppUtilsNS::rateApp();
        // The rating is recorded as soon as the request is made, because rateApp returns no
        // result. A share is recorded later, in MySocialManager::shareSuccess.
        MyCCUserDefault::saveIntForStringKey(KEY_RATED_FOR_MODE_1, 1);
        MyAnalytics::clickRate();
    }
}
