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

GameOverDialog* GameOverDialog::sInstance = nullptr;
bool GameOverDialog::sIsShowing = false;

namespace {

template <class T>
bool bindAs(engine::Ptr<T>& member, engine::Node* node) {
    auto* typed = dynamic_cast<T*>(node);
    if (!typed) return false;
    member = typed;
    return true;
}

void centreAt(engine::Node* node, float x) {
    if (node) node->setPositionX(x);
}

void stretchTo(engine::Node* node, float width) {
    if (!node || node->getContentSize().width <= 0) return;
    node->setScaleX(width / node->getContentSize().width);
}
}  // namespace

void GameOverDialog::show(engine::Node* parent, int z, GameOverDialogListener* listener) {
    if (sInstance) hide();
    engine::NodeLoaderLibrary library;
    GameOverDialogLoader::registerIn(library);
    engine::SceneReader reader(library);
    engine::Ptr<engine::Node> root = reader.readNodeGraphFromFile(kSceneFile);
    auto* dialog = dynamic_cast<GameOverDialog*>(root.get());
    if (!dialog || !parent) return;
    sInstance = dialog;
    dialog->mListener = listener;
    dialog->setPosition(0, 0);
    parent->addChild(dialog, z);
    sIsShowing = true;
}

void GameOverDialog::hide() {
    if (!sInstance) return;
    AppUtilsNS::hideMyGameList();
    dialogs::closeModal(sInstance, sIsShowing);
}

engine::Ptr<GameOverDialog> GameOverDialog::create() {
    engine::Ptr<GameOverDialog> dialog(new GameOverDialog());
    if (!dialog->init()) return nullptr;
    return dialog;
}

GameOverDialog::~GameOverDialog() {
    dialogs::forgetModal(this, sInstance, sIsShowing);
}

bool GameOverDialog::init() {
    if (!Layer::init()) return false;
    enableTargetedTouches(touch_priority::kDialog);
    return true;
}

// Modal: the still playfield below never sees a touch while the dialog is open.
bool GameOverDialog::touchBegan(engine::Touch*) {
    return true;
}

engine::MenuItem::Callback GameOverDialog::onResolveMenuSelector(engine::Ref*, const std::string& name) {
    using Handler = void (GameOverDialog::*)();
    static const std::pair<const char*, Handler> kHandlers[] = {
        {"leaderboard", &GameOverDialog::leaderboard},
        {"menu", &GameOverDialog::menu},
        {"share", &GameOverDialog::share},
        {"start", &GameOverDialog::start},
    };
    for (const auto& entry : kHandlers) {
        const Handler handler = entry.second;
        if (name == entry.first) return [this, handler](engine::Ref*) { (this->*handler)(); };
    }
    return {};
}

bool GameOverDialog::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    if (name == "mMenu") return bindAs(mMenu, node);
    if (name == "mBestScore") return bindAs(mBestScore, node);
    if (name == "mScore") return bindAs(mScore, node);
    if (name == "mGameModeLabel") return bindAs(mGameModeLabel, node);
    if (name == "mRetryBtn") return bindAs(mRetryBtn, node);
    if (name == "mScoreLabel") return bindAs(mScoreLabel, node);
    if (name == "mBestScoreLabel") return bindAs(mBestScoreLabel, node);
    if (name == "mShareBtn") return bindAs(mShareBtn, node);
    if (name == "mRankBtn") return bindAs(mRankBtn, node);
    if (name == "mMenuBtn") return bindAs(mMenuBtn, node);
    if (name == "mScoreBg") return bindAs(mScoreBg, node);
    if (name == "mBtnBg") return bindAs(mBtnBg, node);
    if (name == "mTitleBg") return bindAs(mTitleBg, node);
    return false;
}

void GameOverDialog::onNodeLoaded(engine::Node*, engine::SceneReader*) {
    dialogs::fillVisibleArea(this);
    if (mMenu) mMenu->setTouchPriority(touch_priority::kDialogMenu);
    const bool chinese = engine::getCurrentLanguage() == engine::Language::Chinese;

    int best = 0;
    const ModeRecord* mode = findModeRecord(getCurrentModeIndex());
    if (mode && mode->bestScoreKey) {
        if (mGameModeLabel) mGameModeLabel->setString(mode->gameOverLabel.str());
        best = MyCCUserDefault::getIntForStringKey(mode->bestScoreKey);
    }
    if (mBestScore) mBestScore->setString(std::to_string(best));
    if (mScore) mScore->setString(std::to_string(MyCCUserDefault::getIntForStringKey(KEY_SCORED)));
    if (mBestScoreLabel) mBestScoreLabel->setString(chinese ? "最佳" : "BEST");
    if (mScoreLabel) mScoreLabel->setString(chinese ? "分数" : "SCORE");

    AppUtilsNS::showMyAdsList(this);
    AppUtilsNS::showBannerAd(true);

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
    GameOverDialogListener* listener = mListener;
    hide();
    AppUtilsNS::showBannerAd(true);
    if (listener) listener->onRestart();
}

void GameOverDialog::menu() {
    AudioManager::playMenuEffect();
    GameOverDialogListener* listener = mListener;
    hide();
    AppUtilsNS::showBannerAd(true);
    if (listener) listener->onBackMenu();
}

void GameOverDialog::share() {
    AudioManager::playMenuEffect();
    MySocialManager::showShareActivity();
}

void GameOverDialog::leaderboard() {
    AudioManager::playMenuEffect();
    GameCenter::openCurrentLeaderboard();
}
