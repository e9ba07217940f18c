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

GameStartDialog* GameStartDialog::sInstance = nullptr;
bool GameStartDialog::sIsShowing = false;

namespace {
constexpr float kPageY = 620;

template <class T>
bool bindAs(engine::Ptr<T>& member, engine::Node* node) {
    auto* typed = dynamic_cast<T*>(node);
    if (!typed) return false;
    member = typed;
    return true;
}
}  // namespace

void GameStartDialog::show(engine::Node* parent, int z, GameStartDialogListener* listener) {
    if (sInstance) hide();
    engine::NodeLoaderLibrary library;
    GameStartDialogLoader::registerIn(library);
    engine::SceneReader reader(library);
    engine::Ptr<engine::Node> root = reader.readNodeGraphFromFile(kSceneFile);
    auto* dialog = dynamic_cast<GameStartDialog*>(root.get());
    if (!dialog || !parent) return;
    sInstance = dialog;
    dialog->mListener = listener;
    dialog->setPosition(0, 0);
    parent->addChild(dialog, z);
    sIsShowing = true;
}

void GameStartDialog::hide() {
    dialogs::closeModal(sInstance, sIsShowing);
}

engine::Ptr<GameStartDialog> GameStartDialog::create() {
    engine::Ptr<GameStartDialog> dialog(new GameStartDialog());
    if (!dialog->init()) return nullptr;
    return dialog;
}

GameStartDialog::~GameStartDialog() {
    dialogs::forgetModal(this, sInstance, sIsShowing);
}

bool GameStartDialog::init() {
    if (!Layer::init()) return false;
    enableTargetedTouches(touch_priority::kDialog);
    return true;
}

// Modal: whatever is below the menu never sees a touch while it is open.
bool GameStartDialog::touchBegan(engine::Touch*) {
    return true;
}

engine::MenuItem::Callback GameStartDialog::onResolveMenuSelector(engine::Ref*, const std::string& name) {
    using Handler = void (GameStartDialog::*)();
    static const std::pair<const char*, Handler> kHandlers[] = {
        {"leaderboard", &GameStartDialog::leaderboard},
        {"rate", &GameStartDialog::rate},
        {"more", &GameStartDialog::more},
        {"sound", &GameStartDialog::sound},
        {"prev", &GameStartDialog::prev},
        {"next", &GameStartDialog::next},
        {"shop", &GameStartDialog::shop},
    };
    for (const auto& entry : kHandlers) {
        const Handler handler = entry.second;
        if (name == entry.first) return [this, handler](engine::Ref*) { (this->*handler)(); };
    }
    return {};
}

bool GameStartDialog::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    if (name == "mMenu") return bindAs(mMenu, node);
    if (name == "mSoundBtn") return bindAs(mSoundBtn, node);
    if (name == "mMoreBtn") return bindAs(mMoreBtn, node);
    if (name == "mRankBtn") return bindAs(mRankBtn, node);
    if (name == "mRateBtn") return bindAs(mRateBtn, node);
    if (name == "mPrevBtn") return bindAs(mPrevBtn, node);
    if (name == "mNextBtn") return bindAs(mNextBtn, node);
    if (name == "mTitle") return bindAs(mTitle, node);
    if (name == "mModeBg") return bindAs(mModeBg, node);
    if (name == "mTitleBg") return bindAs(mTitleBg, node);
    if (name == "mSubTitle") return bindAs(mSubTitle, node);
    if (name == "mShopBtn") return bindAs(mShopBtn, node);
    return false;
}

void GameStartDialog::onNodeLoaded(engine::Node*, engine::SceneReader*) {
    dialogs::fillVisibleArea(this);
    if (mMenu) {
        mMenu->setTouchPriority(touch_priority::kDialogMenu);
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
        if (mPrevBtn) mPrevBtn->setPositionX((w - 640) / 2 + 40);
        if (mNextBtn) mNextBtn->setPositionX(w - (w - 640) / 2 - 40);
        if (mTitleBg && mTitleBg->getContentSize().width > 0 &&
            getContentSize().width > mTitleBg->getContentSize().width)
            mTitleBg->setScaleX(getContentSize().width / mTitleBg->getContentSize().width);
    }

    const float d0 = w / 2 - 60;
    for (int i = 0; i < kPageCount; ++i) {
        auto page = ModeLayer::create(i, this);
        if (page) {
            addChild(page);
            page->setPosition(w / 2 + float(i - mCurrentIndex) * w, kPageY);
            mModeLayers.push_back(page);
        }
        auto dot = dialogs::createSprite("point.png");
        if (!dot) dot = engine::Sprite::create();
        dot->setPosition(d0 + 15 + 30 * float(i), kPageY - ModeLayer::kHeight / 2 - 20);
        addChild(dot);
        mPoints.push_back(dot);
    }
    if (mCurrentIndex < int(mPoints.size())) dialogs::setImage(mPoints[mCurrentIndex], "point_focus.png");

    if (mSoundBtn) {
        updateSound();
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
                mShopBall->setScale(40 / mShopBall->getContentSize().height);
                mShopBtn->addChild(mShopBall);
                const float angle = float(getRandomCount(2) * 2 - 1) * 360;
                mShopBall->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, angle)));
            }
        }
    }

    if (MyCCUserDefault::getIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME) == 0) {
        MyCCUserDefault::saveIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME, 1);
        if (!GuideForThemeDialog::sIsShowing && mMoreBtn) {
            engine::Node* holder = mMoreBtn->getParent();
            engine::Vec2 point =
                holder ? holder->convertToWorldSpace(mMoreBtn->getPosition()) : mMoreBtn->getPosition();
            GuideForThemeDialog::show(this, 300, point);
        }
    }
}

void GameStartDialog::onPlay() {
    const int index = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL);
    const ModeRecord* mode = findModeRecord(index);
    const ModeAccess access = mode ? mode->access : ModeAccess::Free;
    if (access == ModeAccess::RateLocked || access == ModeAccess::ShareLocked) {
        const bool rate = access == ModeAccess::RateLocked;
        if (MyCCUserDefault::getIntForStringKey(rate ? KEY_RATED_FOR_MODE_1 : KEY_SHARED_FOR_MODE_1) != 1) {
            if (!UnlockDialog::sIsShowing)
                UnlockDialog::show(this, 1000, rate ? UnlockDialog::kRate : UnlockDialog::kShare);
            return;
        }
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, index);
    } else if (access == ModeAccess::StoreLink) {
        AppUtilsNS::showApp(kStoreLinkPackage);
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 0);
        return;
    }
    // A mode whose playfield is not in the game cannot start; closing the menu would leave nothing to use.
    if (!mode || !mode->create) return;
    if (mListener) mListener->onStart();
    hide();
}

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

void GameStartDialog::sound() {
    AudioManager::playMenuEffect();
    AudioManager::setGameEffectPlay();
    AudioManager::setBgMusicPlay();
    updateSound();
}

void GameStartDialog::prev() {
    AudioManager::playMenuEffect();
    if (mCurrentIndex >= 1) {
        --mCurrentIndex;
        movePage();
    }
}

void GameStartDialog::next() {
    AudioManager::playMenuEffect();
    if (mCurrentIndex < int(mModeLayers.size()) - 1) {
        ++mCurrentIndex;
        movePage();
    }
}

void GameStartDialog::updateSound() {
    if (mSoundBtn) {
        if (auto image = dialogs::createSprite(AudioManager::isEffectOn() ? "sound_on.png" : "sound_off.png"))
            mSoundBtn->setNormalImage(image);
    }
    AudioManager::playBgMusic("sound/bg.mp3");
}

void GameStartDialog::movePage() {
    const float wd = getContentSize().width;
    for (size_t i = 0; i < mModeLayers.size(); ++i) {
        mModeLayers[i]->stopAllActions();
        mModeLayers[i]->runAction(
            engine::MoveTo::create(0.25f, {wd / 2 + float(int(i) - mCurrentIndex) * wd, kPageY}));
    }
    for (auto& dot : mPoints) dialogs::setImage(dot, "point.png");
    if (mCurrentIndex >= 0 && mCurrentIndex < int(mPoints.size()))
        dialogs::setImage(mPoints[mCurrentIndex], "point_focus.png");
    MyCCUserDefault::saveIntForKey(kSettingModePage, mCurrentIndex);
}
