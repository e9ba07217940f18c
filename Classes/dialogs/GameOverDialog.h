// SPDX-License-Identifier: MIT
#pragma once
// Shown after each lost game: the mode, the score, the mode's best score; retry, menu, share, leaderboard.
// Laid out from "ui/ccb/gameover.ccbi" and recentred for the visible width.
#include "dialogs/ModalDialog.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene_reader.h"
#include "engine/sprite.h"

// Lets the owner of the game over dialog learn how the player left it. The owner passes a listener
// to show(), and the dialog keeps it as a plain pointer. Retry and menu close the dialog first and
// then make one callback, while share and leaderboard go to the host and leave the dialog open.
class GameOverDialogListener {
  public:
    virtual ~GameOverDialogListener() = default;
    virtual void onRestart() = 0;
    virtual void onBackMenu() = 0;
};

// The scene reader drives the three engine interfaces: it asks for menu callbacks, hands over
// named nodes and reports when the nodes are loaded. ModalDialog supplies creation, the single
// instance and the touch claim.
class GameOverDialog : public dialogs::ModalDialog<GameOverDialog>,
                       public engine::SelectorResolver,
                       public engine::MemberBinder,
                       public engine::NodeLoadedListener {
  public:
    static constexpr const char* kSceneFile = "ui/ccb/gameover.ccbi";

    // Replaces a game over dialog that is already open. A null listener is allowed: the buttons
    // still close the dialog.
    static void show(engine::Node* parent, int z, GameOverDialogListener* listener);
    // Hides the base class version, adding a call to the host before the dialog is closed.
    static void hide();

    bool init() override;

    engine::MenuItem::Callback onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::SceneReader* reader) override;

    void start();
    void menu();
    void share();
    void leaderboard();

    engine::Label* getModeLabel() const { return mGameModeLabel.get(); }
    engine::Label* getScoreLabel() const { return mScore.get(); }
    engine::Label* getBestScoreLabel() const { return mBestScore.get(); }
    engine::Label* getScoreCaption() const { return mScoreLabel.get(); }
    engine::Label* getBestScoreCaption() const { return mBestScoreLabel.get(); }
    engine::Menu* getMenu() const { return mMenu.get(); }
    engine::Sprite* getTitleBg() const { return mTitleBg.get(); }
    engine::MenuItemSprite* getRetryBtn() const { return mRetryBtn.get(); }
    engine::MenuItemSprite* getMenuBtn() const { return mMenuBtn.get(); }
    engine::MenuItemSprite* getShareBtn() const { return mShareBtn.get(); }
    engine::MenuItemSprite* getRankBtn() const { return mRankBtn.get(); }

  protected:
    // ModalDialog::create() needs this to reach the protected constructor.
    friend class dialogs::ModalDialog<GameOverDialog>;
    GameOverDialog() = default;

    engine::Ptr<engine::Menu> mMenu;
    // mScore and mBestScore show the numbers; mScoreLabel and mBestScoreLabel are their captions.
    // Any of the labels may be null if the layout lacks it.
    engine::Ptr<engine::Label> mBestScore, mScore, mGameModeLabel, mScoreLabel, mBestScoreLabel;
    engine::Ptr<engine::MenuItemSprite> mRetryBtn, mShareBtn, mRankBtn, mMenuBtn;
    engine::Ptr<engine::LayerColor> mScoreBg, mBtnBg;
    engine::Ptr<engine::Sprite> mTitleBg;
    // Not owned: it must stay valid for as long as the dialog can be tapped.
    GameOverDialogListener* mListener = nullptr;
};
