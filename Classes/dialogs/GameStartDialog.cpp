// SPDX-License-Identifier: MIT
#include "dialogs/GameStartDialog.h"

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/GameStartDialogLoader.h"
#include "dialogs/GuideForThemeDialog.h"
#include "dialogs/TouchPriorities.h"
#include "dialogs/UnlockDialog.h"
#include "engine/actions.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"
#include "host/MyAnalytics.h"
#include "playfield/Helpers.h"

namespace {
// Builds the start menu from its scene file, then adds the mode pages, their dots and the turning
// ball in code. The page index, kept in the store between openings, decides where each page stands
// and which dot is lit; the arrows change it and movePage() slides everything to match. A tap on
// play is checked against the mode's record, and may open an unlock dialog or a store page instead
// of starting. The other buttons save settings, call the host or pass the request to the listener.
// Pages rest at this height, and the dots are placed relative to it.
constexpr float kPageY = 620;

// Stands in for a damaged scene file: the same members and selectors, with the pictures every button needs.
constexpr const char* kBuiltInLayout = R"(scene 1
Layer class=GameStartDialog size=640,1136
  Sprite member=mTitleBg image=title_bg.png position=320,975
  Label member=mTitle text="ORBIT SPRINT" font=fonts/04b_19.ttf fontSize=76 position=320,1000
  Label member=mSubTitle text="" font=fonts/04b_19.ttf fontSize=28 position=320,930
  LayerColor member=mModeBg size=640,450 anchor=0.5,0.5 ignoreAnchor=0 position=320,615 color=22,22,26 opacity=248
  Menu member=mMenu position=0,0
    MenuItemImage member=mPrevBtn normal=bt_prev.png selected=bt_prev_p.png selector=prev position=40,620 scale=0.6
    MenuItemImage member=mNextBtn normal=bt_next.png selected=bt_next_p.png selector=next position=600,620 scale=0.6
    MenuItemImage member=mMoreBtn normal=bt_style.png selected=bt_style_p.png selector=more position=64,110
    MenuItemImage member=mRankBtn normal=bt_rank.png selected=bt_rank_p.png selector=leaderboard position=192,110
    MenuItemImage member=mShopBtn normal=bt_shop.png selected=bt_shop_p.png selector=shop position=320,110
    MenuItemImage member=mRateBtn normal=bt_rate.png selected=bt_rate_p.png selector=rate position=448,110
    MenuItemImage member=mSoundBtn normal=sound_on.png selected=bt_round_p.png selector=sound position=576,110
)";
}  // namespace

// The listener arrives after the layout has been read, so onNodeLoaded() cannot call it. Nothing
// is stored when showLayout() returns null.
void GameStartDialog::show(engine::Node* parent, int z, GameStartDialogListener* listener) {
    if (auto* dialog = showLayout<GameStartDialogLoader>(parent, z, kSceneFile, kBuiltInLayout))
        dialog->mListener = listener;
}

bool GameStartDialog::init() {
    if (!Layer::init()) return false;
    enableTargetedTouches(touch_priority::kDialog);
    return true;
}

// These strings are the contract with the scene file and kBuiltInLayout: a selector renamed there
// must be renamed here too.
engine::MenuItem::Callback GameStartDialog::onResolveMenuSelector(engine::Ref*, const std::string& name) {
    return engine::resolveSelector<GameStartDialog>(name, this,
                                                    {{"leaderboard", &GameStartDialog::leaderboard},
                                                     {"rate", &GameStartDialog::rate},
                                                     {"more", &GameStartDialog::more},
                                                     {"sound", &GameStartDialog::sound},
                                                     {"prev", &GameStartDialog::prev},
                                                     {"next", &GameStartDialog::next},
                                                     {"shop", &GameStartDialog::shop}});
}

bool GameStartDialog::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    return engine::bindMember(name, node,
                              {{"mMenu", mMenu},
                               {"mSoundBtn", mSoundBtn},
                               {"mMoreBtn", mMoreBtn},
                               {"mRankBtn", mRankBtn},
                               {"mRateBtn", mRateBtn},
                               {"mPrevBtn", mPrevBtn},
                               {"mNextBtn", mNextBtn},
                               {"mTitle", mTitle},
                               {"mModeBg", mModeBg},
                               {"mTitleBg", mTitleBg},
                               {"mSubTitle", mSubTitle},
                               {"mShopBtn", mShopBtn}});
}

// Checks the layout before it builds anything, so a refused dialog neither adds pages nor uses up
// the one-time guide. The rest needs the bound members and the stored page index, which is read
// before the pages are placed.
void GameStartDialog::onNodeLoaded(engine::Node*, engine::SceneReader*) {
    // Every button of the row and both arrows, or the file lost part of the menu.
    if (!acceptLayout({mMenu.get(), mPrevBtn.get(), mNextBtn.get(), mMoreBtn.get(), mRankBtn.get(),
                       mShopBtn.get(), mRateBtn.get(), mSoundBtn.get()}))
        return;
    dialogs::fillVisibleArea(this);
    if (mMenu) {
        mMenu->setTouchPriority(touch_priority::kDialogMenu);
        // Keeps the arrows and the button row above the mode pages, which are added later without
        // a z order of their own.
        mMenu->setZOrder(100);
    }
    mCurrentIndex = MyCCUserDefault::getIntForKey(kSettingModePage);
    // A damaged or foreign store must not leave the pager between pages.
    if (mCurrentIndex < 0 || mCurrentIndex >= kPageCount) mCurrentIndex = 0;

    const float w = dialogs::visibleWidth();
    if (mTitle) {
        mTitle->setString(GameTexts::kGameTitle.str());
        mTitle->setPositionX(w / 2);
        if (mSubTitle) {
            mSubTitle->setString(GameTexts::kSubtitle.str());
            mSubTitle->setPositionX(w / 2);
        }
        if (mTitleBg && mTitleBg->getContentSize().width > 0) {
            mTitleBg->setPositionX(w / 2);
            mTitleBg->setScaleX(w / mTitleBg->getContentSize().width);
        }
        if (mModeBg && mModeBg->getContentSize().width > 0) {
            mModeBg->setPositionX(w / 2);
            mModeBg->setScaleX(w / mModeBg->getContentSize().width);
        }
        // The arrows keep their distance from a centred band 640 wide. At a width of 640 they
        // stand at 40 and 600, as in the built-in layout; at 960 the margin is 160 and they stand
        // at 200 and 760.
        if (mPrevBtn) mPrevBtn->setPositionX((w - 640) / 2 + 40);
        if (mNextBtn) mNextBtn->setPositionX(w - (w - 640) / 2 - 40);
        // Overrides the scale set above when the layer itself is wider than the picture, so the
        // band covers the layer's full width and not just the visible one.
        if (mTitleBg && mTitleBg->getContentSize().width > 0 &&
            getContentSize().width > mTitleBg->getContentSize().width)
            mTitleBg->setScaleX(getContentSize().width / mTitleBg->getContentSize().width);
    }

    // Half the width of four dots spaced 30 apart, so the row is centred: at a width of 640 they
    // stand at 275, 305, 335 and 365. The 60 must change along with kPageCount.
    const float d0 = w / 2 - 60;
    for (int i = 0; i < kPageCount; ++i) {
        auto page = ModeLayer::create(i, this);
        if (page) {
            addChild(page);
            // Pages stand side by side, one screen width apart, with the current one in the
            // middle. With index 1 and a width of 640 they stand at -320, 320, 960 and 1600.
            page->setPosition(w / 2 + float(i - mCurrentIndex) * w, kPageY);
            mModeLayers.push_back(page);
        }
        auto dot = dialogs::createSprite("point.png");
        // An empty sprite takes the place of a missing picture, so mPoints still holds one entry
        // per page and can be indexed by mCurrentIndex.
        if (!dot) dot = engine::Sprite::create();
        dot->setPosition(d0 + 15 + 30 * float(i), kPageY - ModeLayer::kHeight / 2 - 20);
        addChild(dot);
        mPoints.push_back(dot);
    }
    if (mCurrentIndex < int(mPoints.size())) dialogs::setImage(mPoints[mCurrentIndex], "point_focus.png");

    if (mSoundBtn) {
        // Besides setting the picture, this asks for the background music, so opening the menu
        // does so without any tap.
        updateSound();
        // Margin beside a centred band 640 wide. The five buttons keep their spacing of 128: at a
        // width of 960 the margin is 160 and they run from 224 to 736.
        const float a = (w - 640) / 2;
        const std::pair<engine::MenuItemSprite*, float> row[] = {
            {mMoreBtn, 64}, {mRankBtn, 192}, {mShopBtn, 320}, {mRateBtn, 448}, {mSoundBtn, 576}};
        for (auto [btn, x] : row)
            if (btn) btn->setPositionX(a + x);
        if (mShopBtn) {
            mShopBall = dialogs::createSprite(getBallName());
            if (mShopBall && mShopBall->getContentSize().height > 0) {
                const engine::Size s = mShopBtn->getContentSize();
                mShopBall->setPosition(s.width / 2, s.height / 2);
                // Brings a ball picture of any size to a height of 40 in the button's own space;
                // one 80 high is scaled by 0.5. The height test above prevents a division by zero.
                mShopBall->setScale(40 / mShopBall->getContentSize().height);
                mShopBtn->addChild(mShopBall);
                // Picks the direction of the spin: a random 0 gives -360 degrees and a 1 gives
                // 360, one full turn every three seconds.
                const float angle = float(getRandomCount(2) * 2 - 1) * 360;
                mShopBall->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, angle)));
            }
        }
    }

    if (MyCCUserDefault::getIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME) == 0) {
        // Saved before the guide is tried, so it is not offered again even if it could not be
        // shown this time.
        MyCCUserDefault::saveIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME, 1);
        if (!GuideForThemeDialog::sIsShowing && mMoreBtn) {
            engine::Node* holder = mMoreBtn->getParent();
            // The button's position is in its parent's space, while the guide compares its point
            // with touch locations, so the parent converts it first.
            engine::Vec2 point =
                holder ? holder->convertToWorldSpace(mMoreBtn->getPosition()) : mMoreBtn->getPosition();
            GuideForThemeDialog::show(this, 300, point);
        }
    }
}

// Takes the chosen mode from the store, so KEY_CURRENT_LEVEL must be written before this is
// called. An index without a record counts as free here and is stopped further down by the test
// for a null mode.
void GameStartDialog::onPlay() {
    const int index = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL);
    const ModeRecord* mode = findModeRecord(index);
    const ModeAccess access = mode ? mode->access : ModeAccess::Free;
    if (access == ModeAccess::RateLocked || access == ModeAccess::ShareLocked) {
        const bool rate = access == ModeAccess::RateLocked;
        // Only a stored 1 opens a locked mode. Otherwise the matching unlock dialog is shown,
        // unless one is already open, and the menu stays.
        if (MyCCUserDefault::getIntForStringKey(rate ? KEY_RATED_FOR_MODE_1 : KEY_SHARED_FOR_MODE_1) != 1) {
            if (!UnlockDialog::sIsShowing)
                UnlockDialog::show(this, 1000, rate ? UnlockDialog::kRate : UnlockDialog::kShare);
            return;
        }
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, index);
    } else if (access == ModeAccess::StoreLink) {
        AppUtilsNS::showApp(kStoreLinkPackage);
        // Goes back to mode 0, so the stored choice does not rest on an entry that only opens a
        // store page.
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 0);
        return;
    }
    // A mode whose playfield is not in the game cannot start; closing the menu would leave nothing to use.
    if (!mode || !mode->create) return;
    // The listener runs while this menu is still the open instance. hide() then closes whatever
    // sInstance names, so a start menu shown from within onStart() would be closed at once.
    if (mListener) mListener->onStart();
    hide();
}

// The menu stays open underneath; what appears next is up to the listener.
void GameStartDialog::more() {
    AudioManager::playMenuEffect();
    if (mListener) mListener->onShowSetColor();
}

void GameStartDialog::shop() {
    AudioManager::playMenuEffect();
    if (mListener) mListener->onShowBallList();
}

void GameStartDialog::leaderboard() {
    AudioManager::playMenuEffect();
    GameCenter::openCurrentLeaderboard();
}

void GameStartDialog::rate() {
    AudioManager::playMenuEffect();
    // The mode unlocks on the player's word, before the host shows anything.
    MyCCUserDefault::saveIntForStringKey(KEY_RATED_FOR_MODE_1, 1);
    AppUtilsNS::rateApp();
    MyAnalytics::clickRate();
}

// updateSound() must come last, because it picks the picture from isEffectOn() after the settings
// have been changed. The click is requested before that change.
void GameStartDialog::sound() {
    AudioManager::playMenuEffect();
    AudioManager::setGameEffectPlay();
    AudioManager::setBgMusicPlay();
    updateSound();
}

// Stops at the first page and does not wrap round. The click sounds even when there is no page to
// move to.
void GameStartDialog::prev() {
    AudioManager::playMenuEffect();
    if (mCurrentIndex >= 1) {
        --mCurrentIndex;
        movePage();
    }
}

void GameStartDialog::next() {
    AudioManager::playMenuEffect();
    // The size is cast before 1 is taken off. With no pages the limit is then -1 and the test
    // fails, where an unsigned size would wrap to a huge number.
    if (mCurrentIndex < int(mModeLayers.size()) - 1) {
        ++mCurrentIndex;
        movePage();
    }
}

void GameStartDialog::updateSound() {
    if (mSoundBtn) {
        // If the picture cannot be made, the button keeps the one it has.
        if (auto image = dialogs::createSprite(AudioManager::isEffectOn() ? "sound_on.png" : "sound_off.png"))
            mSoundBtn->setNormalImage(image);
    }
    // Called whether sound is on or off; nothing here tests the music setting.
    AudioManager::playBgMusic("sound/bg.mp3");
}

// Expects mCurrentIndex to be set already. Each target is computed from the index and not from
// where the page is now, so a slide cut short by a quick second tap still ends in the right place.
void GameStartDialog::movePage() {
    const float wd = getContentSize().width;
    for (size_t i = 0; i < mModeLayers.size(); ++i) {
        // Ends a slide still under way, or two moves would pull the page at the same time.
        mModeLayers[i]->stopAllActions();
        mModeLayers[i]->runAction(
            engine::MoveTo::create(0.25f, {wd / 2 + float(int(i) - mCurrentIndex) * wd, kPageY}));
    }
    // Clears all the dots first, so the one lit before needs no tracking.
    for (auto& dot : mPoints) dialogs::setImage(dot, "point.png");
    if (mCurrentIndex >= 0 && mCurrentIndex < int(mPoints.size()))
        dialogs::setImage(mPoints[mCurrentIndex], "point_focus.png");
    // onNodeLoaded() reads this back, so the menu reopens on the same page.
    MyCCUserDefault::saveIntForKey(kSettingModePage, mCurrentIndex);
}
