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

namespace {
// Runs the ball list page from opening to choice. show() loads the scene file or the built-in
// layout; the reader's callbacks bind the named members and the home selector, and onNodeLoaded()
// then centres the title row and adds the scroll view of skin buttons. A button saves its skin and
// calls onClick(), which closes the page through home() if the list has not been dragged. The
// listener hears only that the page was left, not which skin was chosen.
constexpr float kRowStep = 140;

// Stands in for a damaged scene file; the skins themselves are built in code either way.
constexpr const char* kBuiltInLayout = R"(scene 1
Layer class=GameBallLayer size=640,1136
  LayerColor size=2000,2400 position=-680,-632 color=24,24,28 opacity=255
  Label member=mTitle text="SELECT BALL" font=fonts/04b_19.ttf fontSize=52 position=320,1043
  Menu member=mMenu position=0,0
    MenuItemImage normal=bt_home.png selected=bt_home_p.png selector=home position=64,1043 scale=0.8
)";
}  // namespace

void GameBallListDialog::show(engine::Node* parent, int z, GameBallListDialogListener* listener) {
    GameBallListDialog* dialog = showLayout<GameBallListDialogLoader>(parent, z, kSceneFile, kBuiltInLayout);
    if (!dialog) return;
    const engine::Size size = dialog->getContentSize();
    // A dark cover above everything else added here (500 against the menu's 100) that fades out in
    // 0.2 seconds and then removes itself.
    auto shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), size.width, size.height);
    if (shade) {
        dialog->addChild(shade, 500);
        shade->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
    }
    dialog->mListener = listener;
}

bool GameBallListDialog::init() {
    if (!Layer::init()) return false;
    enableTargetedTouches(touch_priority::kBallListDialog);
    return true;
}

engine::MenuItem::Callback GameBallListDialog::onResolveMenuSelector(engine::Ref*, const std::string& name) {
    return engine::resolveSelector<GameBallListDialog>(name, this, {{"home", &GameBallListDialog::home}});
}

bool GameBallListDialog::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    // A name the layout lacks leaves its pointer null; the built-in one has no mTitleBg, hence the
    // checks later.
    return engine::bindMember(name, node, {{"mMenu", mMenu}, {"mTitleBg", mTitleBg}, {"mTitle", mTitle}});
}

void GameBallListDialog::onNodeLoaded(engine::Node*, engine::SceneReader*) {
    if (!acceptLayout({mMenu.get()})) return;  // the menu holds the home button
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
    int skin = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL);
    if (skin < 1 || skin > BallList::kSkinCount) skin = 1;  // an absurd stored skin is worn as the first one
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
    // The dialog may be released by hide(), so the listener is taken out first and told once the
    // page is closed.
    GameBallListDialogListener* listener = mListener;
    hide();
    if (listener) listener->onHome();
}
