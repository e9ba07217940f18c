// SPDX-License-Identifier: MIT
#include "modes/PanelGameContainer.h"

#include "engine/director.h"
#include "playfield/GamePhysicsCCSprite.h"

using engine::Vec2;

namespace {
constexpr TrackSpec kTrack{600, TrackContainer::kStillKinds, TrackContainer::kStillKindCount};
constexpr TrackBall kBall{{320, 450}, "ball", 50, true};
constexpr Vec2 kPanelAt{320, 250};
constexpr int kPanelZ = 200;
}  // namespace

PanelGameContainer::PanelGameContainer() : SteeredTrackContainer(kTrack, kSpeed, kBall) {}

bool PanelGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void PanelGameContainer::layOut() {
    mTouchActive = false;  // a finger that outlived a retry no longer steers
    SteeredTrackContainer::layOut();
    removePanel();                     // a second layout replaces the panel instead of stacking another one
    const char* file = promptImage();  // the catalogue's panel picture in the player's language
    mPanel = file ? engine::Sprite::create(file) : nullptr;
    if (!mPanel) return;  // no panel, no steering: touches are refused
    mPanel->setPosition(kPanelAt);
    const float width = mPanel->getContentSize().width;
    if (width > 0) mPanel->setScaleX(engine::Director::getInstance().getVisibleSize().width / width);
    mPanel->setVisible(false);
    addChild(mPanel, kPanelZ);
}

void PanelGameContainer::onShown() {
    Container::onShown();
    reportResumeHint(false);  // the panel is the prompt; neither label shows
    if (mPanel) mPanel->setVisible(true);
}

void PanelGameContainer::onCrash(engine::Sprite* sprite) {
    Container::onCrash(sprite);
    if (mPanel) mPanel->setVisible(false);
}

void PanelGameContainer::removePanel() {
    if (mPanel) mPanel->removeFromParent(true);
    mPanel = nullptr;
}

// ---- the finger -----------------------------------------------------------------------------------------

bool PanelGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || !mPanel || !mBall) return false;
    const Vec2 p = mPanel->convertToNodeSpace(touch->getLocation());
    const engine::Size size = mPanel->getContentSize();
    if (!engine::Rect(0, 0, size.width * mPanel->getScaleX(), size.height).containsPoint(p)) return false;
    if (mTouchActive || isGameOver()) return false;
    mTouchActive = true;
    beginPlay();
    followFinger(touch);
    return true;
}

void PanelGameContainer::touchMoved(engine::Touch* touch) {
    if (mTouchActive && !isGameOver()) followFinger(touch);
}

void PanelGameContainer::touchEnded(engine::Touch*) {
    if (!mTouchActive) return;
    mTouchActive = false;
    pauseSchedulerAndActions();  // no hint: the panel itself says what to do
}

void PanelGameContainer::followFinger(engine::Touch* touch) {
    if (!mPanel || !mBall) return;
    const float x = mPanel->convertToNodeSpace(touch->getLocation()).x;
    mBall->setPositionFromSprite({x, mBall->getPositionY()});
}
