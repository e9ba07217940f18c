// SPDX-License-Identifier: MIT
#include "dialogs/GameBallListDialog.h"

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "dialogs/BallList.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/GameBallListDialogLoader.h"
#include "dialogs/TouchPriorities.h"
#include "engine/actions.h"

GameBallListDialog* GameBallListDialog::sInstance = nullptr;
bool GameBallListDialog::sIsShowing = false;

namespace {
constexpr float kRowStep = 140;

template <class T>
bool bindAs(engine::Ptr<T>& member, engine::Node* node) {
    auto* typed = dynamic_cast<T*>(node);
    if (!typed) return false;
    member = typed;
    return true;
}
}  // namespace

void GameBallListDialog::show(engine::Node* parent, int z, GameBallListDialogListener* listener) {
    if (sInstance) hide();
    engine::NodeLoaderLibrary library;
    GameBallListDialogLoader::registerIn(library);
    engine::SceneReader reader(library);
    engine::Ptr<engine::Node> root = reader.readNodeGraphFromFile(kSceneFile);
    auto* dialog = dynamic_cast<GameBallListDialog*>(root.get());
    if (!dialog || !parent) return;
    dialog->setPosition(0, 0);
    const engine::Size size = dialog->getContentSize();
    auto shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), size.width, size.height);
    if (shade) {
        dialog->addChild(shade, 500);
        shade->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
    }
    sInstance = dialog;
    parent->addChild(dialog, z);
    sIsShowing = true;
    dialog->mListener = listener;
}

void GameBallListDialog::hide() {
    dialogs::closeModal(sInstance, sIsShowing);
}

engine::Ptr<GameBallListDialog> GameBallListDialog::create() {
    engine::Ptr<GameBallListDialog> dialog(new GameBallListDialog());
    if (!dialog->init()) return nullptr;
    return dialog;
}

GameBallListDialog::~GameBallListDialog() {
    dialogs::forgetModal(this, sInstance, sIsShowing);
}

bool GameBallListDialog::init() {
    if (!Layer::init()) return false;
    enableTargetedTouches(touch_priority::kBallListDialog);
    return true;
}

// Modal: nothing below the list reacts while it is open.
bool GameBallListDialog::touchBegan(engine::Touch*) {
    return true;
}

engine::MenuItem::Callback GameBallListDialog::onResolveMenuSelector(engine::Ref*, const std::string& name) {
    if (name == "home") return [this](engine::Ref*) { home(); };
    return {};
}

bool GameBallListDialog::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    if (name == "mMenu") return bindAs(mMenu, node);
    if (name == "mTitleBg") return bindAs(mTitleBg, node);
    if (name == "mTitle") return bindAs(mTitle, node);
    return false;
}

void GameBallListDialog::onNodeLoaded(engine::Node*, engine::SceneReader*) {
    dialogs::fillVisibleArea(this);
    if (mMenu) {
        mMenu->setTouchPriority(touch_priority::kBallListMenu);
        mMenu->setZOrder(100);
    }
    const float wd = getContentSize().width;
    // The file is laid out for 640 points; on other widths its title row stays centred with the list.
    const float shift = (wd - BallList::kWidth) / 2;
    if (mMenu) mMenu->setPositionX(mMenu->getPositionX() + shift);
    if (mTitle) {
        mTitle->setString(GameTexts::kBallListTitle.str());
        mTitle->setPositionX(wd / 2);
        if (mTitleBg) mTitleBg->setPositionX(wd / 2);
        if (mTitleBg && mTitleBg->getContentSize().width > 0 && wd > mTitleBg->getContentSize().width)
            mTitleBg->setScaleX(wd / mTitleBg->getContentSize().width);
    }
    updateStars();

    auto list = BallList::create(this);
    if (!list) return;
    mBallList = list;
    // As wide as the list: a wider view would pin the narrower list to its right edge.
    mScrollView = engine::ScrollView::create({BallList::kWidth, kViewHeight}, list);
    if (!mScrollView) return;
    mScrollView->setTouchPriority(touch_priority::kBallListScroll);
    mScrollView->setDirection(engine::ScrollDirection::Vertical);
    mScrollView->setContentSize(list->getContentSize());
    mScrollView->setPosition((wd - mScrollView->getViewSize().width) / 2, 0);
    addChild(mScrollView);

    // Bring the stored skin's row near the top of the view (the first rows keep the list at its top).
    const int skin = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL);
    const int row = (skin - 1) / 3;
    const float d = BallList::kHeight - kViewHeight - static_cast<float>(row) * kRowStep;
    mScrollView->setContentOffset({0, d >= 0 ? -d : 0}, false);
}

bool GameBallListDialog::isTap() const {
    if (!mScrollView) return true;
    const float step = mScrollView->getScrollDistance().y;
    return step > -1 && step < 1;
}

void GameBallListDialog::onClick() {
    if (isTap()) home();
}

void GameBallListDialog::onUpdateStar() {
    AudioManager::playMenuEffect();
    updateStars();
}

void GameBallListDialog::ontTouch() {
    if (!isTap()) return;
    AudioManager::playMenuEffect();
    AudioManager::playEffect("sound/error.mp3");
}

void GameBallListDialog::home() {
    AudioManager::playMenuEffect();
    GameBallListDialogListener* listener = mListener;
    hide();
    if (listener) listener->onHome();
}
