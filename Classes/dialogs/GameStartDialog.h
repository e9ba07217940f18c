// SPDX-License-Identifier: MIT
#pragma once
// The start menu: four pages of mode buttons with dots and arrows, and the row of five buttons (style,
// leaderboard, ball skin, rate, sound). Laid out from "ui/ccb/gamestart.ccbi", pages built in code.
#include <vector>

#include "catalogue/ModeCatalogue.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/ModeBtnListener.h"
#include "dialogs/ModeLayer.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene_reader.h"
#include "engine/sprite.h"

// Hears what the player chose on the start menu. The dialog keeps a plain pointer and does not own
// it, so the implementer must stay alive while the menu can still call it.
class GameStartDialogListener {
  public:
    virtual ~GameStartDialogListener() = default;
    virtual void onStart() = 0;
    virtual void onShowSetColor() = 0;
    virtual void onShowBallList() = 0;
};

// ModalDialog supplies the single instance and the blocking of touches below. The three engine
// interfaces let the scene reader connect selectors and members and report the end of loading,
// while ModeBtnListener receives taps from the mode buttons.
class GameStartDialog : public dialogs::ModalDialog<GameStartDialog>,
                        public engine::SelectorResolver,
                        public engine::MemberBinder,
                        public engine::NodeLoadedListener,
                        public ModeBtnListener {
  public:
    // Taken from the catalogue, so the page count is changed there and not here.
    static constexpr int kPageCount = kModePageCount;
    static constexpr const char* kSceneFile = "ui/ccb/gamestart.ccbi";

    static void show(engine::Node* parent, int z, GameStartDialogListener* listener);

    bool init() override;

    engine::MenuItem::Callback onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::SceneReader* reader) override;

    // Carries no mode: the tapped ModeBtn has already saved its index under KEY_CURRENT_LEVEL, and
    // that setting is where the choice is found.
    void onPlay() override;

    // Button handlers, named as the scene file's selectors.
    void leaderboard();
    void rate();
    void more();
    void sound();
    void prev();
    void next();
    void shop();

    void updateSound();
    void movePage();

    int getCurrentIndex() const { return mCurrentIndex; }
    // This and getPoints return references into the dialog, valid only as long as it lives.
    const std::vector<engine::Ptr<ModeLayer>>& getModeLayers() const { return mModeLayers; }
    const std::vector<engine::Ptr<engine::Sprite>>& getPoints() const { return mPoints; }
    // The pointers from here down are borrowed, and null while the member is unbound.
    engine::Menu* getMenu() const { return mMenu.get(); }
    engine::MenuItemSprite* getShopBtn() const { return mShopBtn.get(); }
    engine::MenuItemSprite* getMoreBtn() const { return mMoreBtn.get(); }
    engine::MenuItemSprite* getSoundBtn() const { return mSoundBtn.get(); }
    engine::MenuItemSprite* getRateBtn() const { return mRateBtn.get(); }
    engine::MenuItemSprite* getRankBtn() const { return mRankBtn.get(); }
    engine::MenuItemSprite* getPrevBtn() const { return mPrevBtn.get(); }
    engine::MenuItemSprite* getNextBtn() const { return mNextBtn.get(); }
    engine::Sprite* getShopBall() const { return mShopBall.get(); }

  protected:
    // ModalDialog::create calls the protected constructor, so outside code cannot build a dialog
    // that skips init.
    friend class dialogs::ModalDialog<GameStartDialog>;
    GameStartDialog() = default;

    engine::Ptr<engine::Menu> mMenu;
    engine::Ptr<engine::MenuItemSprite> mSoundBtn, mMoreBtn, mRankBtn, mRateBtn, mPrevBtn, mNextBtn, mShopBtn;
    engine::Ptr<engine::Label> mTitle, mSubTitle;
    engine::Ptr<engine::LayerColor> mModeBg;
    engine::Ptr<engine::Sprite> mTitleBg;
    engine::Ptr<engine::Sprite> mShopBall;
    // Null until set, so it needs a check before use.
    GameStartDialogListener* mListener = nullptr;
    // Each page takes a plain ModeBtnListener pointer, so a page kept beyond the dialog's life
    // must not call back into it.
    std::vector<engine::Ptr<ModeLayer>> mModeLayers;
    std::vector<engine::Ptr<engine::Sprite>> mPoints;
    int mCurrentIndex = 0;
};
