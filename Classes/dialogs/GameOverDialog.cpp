// SPDX-License-Identifier: MIT
#include "dialogs/GameOverDialog.h"

#include <string>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/GameOverDialogLoader.h"
#include "dialogs/TouchPriorities.h"
#include "engine/device.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"
#include "host/MySocialManager.h"

namespace {

// Stands in for a damaged scene file: the same members and selectors, with the pictures every button needs.
constexpr const char* kBuiltInLayout = R"(scene 1
Layer class=GameOverDialog size=640,1136
  LayerColor size=2000,2400 position=-680,-632 color=0,0,0 opacity=160
  Sprite member=mTitleBg image=title_bg.png position=320,905
  Label member=mGameModeLabel text="GAME OVER" font=fonts/04b_19.ttf fontSize=56 position=320,905
  LayerColor member=mScoreBg size=640,330 anchor=0.5,0.5 ignoreAnchor=0 position=320,640 color=22,22,26 opacity=248
  Label member=mScoreLabel text="SCORE" font=fonts/04b_19.ttf fontSize=34 position=160,770
  Label member=mScore text="0" font=fonts/04b_19.ttf fontSize=72 position=160,705
  Label member=mBestScoreLabel text="BEST" font=fonts/04b_19.ttf fontSize=34 position=160,610
  Label member=mBestScore text="0" font=fonts/04b_19.ttf fontSize=56 position=160,550
  LayerColor member=mBtnBg size=640,310 anchor=0.5,0.5 ignoreAnchor=0 position=320,320 color=22,22,26 opacity=240
  Menu member=mMenu position=0,0
    MenuItemImage member=mShareBtn normal=bt_share.png selected=bt_share_p.png selector=share position=480,660
    MenuItemImage member=mRetryBtn normal=bt_retry.png selected=bt_retry_p.png selector=start position=448,320 scale=1.6
    MenuItemImage member=mRankBtn normal=bt_rank.png selected=bt_rank_p.png selector=leaderboard position=160,385
    MenuItemImage member=mMenuBtn normal=bt_menu.png selected=bt_menu_p.png selector=menu position=160,255
)";

// Only x changes; the height set by the layout stays. The null check matters because onNodeLoaded
// insists only on the menu and its buttons, so a label or band may be missing from an accepted
// layout.
void centreAt(engine::Node* node, float x) {
    if (node) node->setPositionX(x);
}

// The scale comes from the unscaled content width, so calling it again gives the same result: a
// 640 wide band stretched to 960 gets 1.5. A node without width is left alone, which avoids
// dividing by zero. Height is not scaled.
void stretchTo(engine::Node* node, float width) {
    if (!node || node->getContentSize().width <= 0) return;
    node->setScaleX(width / node->getContentSize().width);
}
}  // namespace

// The listener is set after the layout has loaded, so onNodeLoaded runs without one. If there is
// no parent, or both layouts fail, showLayout returns null and nothing is stored. Later taps call
// the listener, so it must still exist then.
void GameOverDialog::show(engine::Node* parent, int z, GameOverDialogListener* listener) {
    if (auto* dialog = showLayout<GameOverDialogLoader>(parent, z, kSceneFile, kBuiltInLayout))
        dialog->mListener = listener;
}

// Shadows the base hide so that the host's game list goes away together with the dialog;
// showLayout also comes through here when it replaces an open one. The list must be hidden
// separately because it is not a child node of the dialog.
void GameOverDialog::hide() {
    if (!sInstance) return;
    AppUtilsNS::hideMyGameList();
    close(sInstance);
}

bool GameOverDialog::init() {
    if (!Layer::init()) return false;
    // At -139 this layer comes right after its own buttons at -140; whatever they leave is claimed
    // by the inherited touchBegan.
    enableTargetedTouches(touch_priority::kDialog);
    return true;
}

// These names must match the selector values in the scene file and in kBuiltInLayout; a renamed
// handler needs a change in all three places.
engine::MenuItem::Callback GameOverDialog::onResolveMenuSelector(engine::Ref*, const std::string& name) {
    return engine::resolveSelector<GameOverDialog>(name, this,
                                                   {{"leaderboard", &GameOverDialog::leaderboard},
                                                    {"menu", &GameOverDialog::menu},
                                                    {"share", &GameOverDialog::share},
                                                    {"start", &GameOverDialog::start}});
}

// The names are the member values of both layouts. Binding has to be done before onNodeLoaded,
// which checks and places these nodes.
bool GameOverDialog::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    return engine::bindMember(name, node,
                              {{"mMenu", mMenu},
                               {"mBestScore", mBestScore},
                               {"mScore", mScore},
                               {"mGameModeLabel", mGameModeLabel},
                               {"mRetryBtn", mRetryBtn},
                               {"mScoreLabel", mScoreLabel},
                               {"mBestScoreLabel", mBestScoreLabel},
                               {"mShareBtn", mShareBtn},
                               {"mRankBtn", mRankBtn},
                               {"mMenuBtn", mMenuBtn},
                               {"mScoreBg", mScoreBg},
                               {"mBtnBg", mBtnBg},
                               {"mTitleBg", mTitleBg}});
}

void GameOverDialog::onNodeLoaded(engine::Node*, engine::SceneReader*) {
    // Without its buttons the dialog could never be left by a tap.
    if (!acceptLayout({mMenu.get(), mRetryBtn.get(), mMenuBtn.get(), mShareBtn.get(), mRankBtn.get()}))
        return;
    // Done ahead of the placing below, which reads the dialog's own content width.
    dialogs::fillVisibleArea(this);
    // Without this priority the dialog layer could claim a touch before its buttons see it.
    if (mMenu) mMenu->setTouchPriority(touch_priority::kDialogMenu);
    const bool chinese = engine::getCurrentLanguage() == engine::Language::Chinese;

    // Stays 0 for a mode that has no record or no best score key; the mode label then keeps the
    // text from the layout.
    int best = 0;
    const ModeRecord* mode = findModeRecord(getModeInPlay());
    if (mode && mode->bestScoreKey) {
        if (mGameModeLabel) mGameModeLabel->setString(mode->gameOverLabel.str());
        best = MyCCUserDefault::getIntForStringKey(mode->bestScoreKey);
    }
    if (mBestScore) mBestScore->setString(std::to_string(best));
    // The score is read from the settings store, not passed in, so it must be saved before the
    // dialog is shown.
    if (mScore) mScore->setString(std::to_string(MyCCUserDefault::getIntForStringKey(KEY_SCORED)));
    if (mBestScoreLabel) mBestScoreLabel->setString(chinese ? "最佳" : "BEST");
    if (mScoreLabel) mScoreLabel->setString(chinese ? "分数" : "SCORE");

    // The host side counts these calls. A refused layout has already returned above, so falling
    // back to the built-in one does not count twice.
    AppUtilsNS::showMyAdsList(this);
    AppUtilsNS::showBannerAd(true);

    // Positions are fractions of the visible width. At 640 they give 160 for the left column, 480
    // for share and 448 for retry, the same as the built-in layout.
    const float w = dialogs::visibleWidth();
    centreAt(mGameModeLabel, w / 2);
    centreAt(mScoreBg, w / 2);
    stretchTo(mScoreBg, w);
    // Stretched to the full width, the band must also sit in the middle or it ends short on wide screens.
    if (mTitleBg && getContentSize().width > mTitleBg->getContentSize().width) {
        centreAt(mTitleBg, w / 2);
        stretchTo(mTitleBg, getContentSize().width);
    }
    centreAt(mBtnBg, w / 2);
    stretchTo(mBtnBg, w);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{mBestScore.get(), mBestScoreLabel.get(), mScoreLabel.get(),
                                              mScore.get(), mRankBtn.get(), mMenuBtn.get()})
        centreAt(node, w / 4);
    centreAt(mShareBtn, 3 * w / 4);
    centreAt(mRetryBtn, 0.7f * w);
}

void GameOverDialog::start() {
    AudioManager::playMenuEffect();
    // Copied before hide() so that nothing after it reads the closing dialog. The listener is told
    // last, when sInstance is already clear, and can therefore open another dialog at once.
    GameOverDialogListener* listener = mListener;
    hide();
    AppUtilsNS::showBannerAd(true);
    if (listener) listener->onRestart();
}

void GameOverDialog::menu() {
    AudioManager::playMenuEffect();
    // Same order as start(): copy, close, then notify.
    GameOverDialogListener* listener = mListener;
    hide();
    AppUtilsNS::showBannerAd(true);
    if (listener) listener->onBackMenu();
}

// The dialog stays open, so the player can still retry or leave afterwards.
void GameOverDialog::share() {
    AudioManager::playMenuEffect();
    MySocialManager::showShareActivity();
}

void GameOverDialog::leaderboard() {
    AudioManager::playMenuEffect();
    GameCenter::openCurrentLeaderboard();
}
