// SPDX-License-Identifier: MIT
#pragma once
#include <vector>
// The game scene's root and only controller: it owns the current playfield, keeps the running score,
// shows and hides the menus and dialogs, answers the back key, records best scores and paces the host's
// interstitial and rate prompts.
#include <string>

#include "dialogs/ChooseGameStyle.h"
#include "dialogs/GameBallListDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameStartDialog.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scene_reader.h"
#include "playfield/Container.h"
#include "playfield/GameContainerListener.h"

class GameLayer : public engine::Layer,
                  public engine::MemberBinder,
                  public engine::NodeLoadedListener,
                  public GameContainerListener,
                  public GameOverDialogListener,
                  public GameStartDialogListener,
                  public ChooseGameStyleListener,
                  public GameBallListDialogListener {
  public:
    static constexpr float kDesignHeight = 1136;
    static constexpr float kDesignWidth = 640;
    static constexpr float kFieldWidth = 635;  // the white field on a screen of the design's width
    static constexpr float kGameOverDelay = 0.8f;
    static constexpr float kGameOverDelayWithAd = 1.5f;
    static constexpr float kBannerRetryDelay = 5.0f;
    static constexpr int kZBackground = -10, kZField = 0, kZPlayfield = 201, kZGameOver = 202, kZMenu = 203;

    static engine::Ptr<GameLayer> create();
    bool init() override;
    ~GameLayer() override;

    // Scene file.
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::SceneReader* reader) override;

    // GameContainerListener
    void onUpdateHeight(int delta) override;
    void onGameOver() override;
    void onResetGame() override;
    void onVisibleTip(bool visible, const char* text) override;
    void onVisibleDesc(bool visible) override;
    // GameOverDialogListener
    void onRestart() override;
    void onBackMenu() override;
    // GameStartDialogListener, ChooseGameStyleListener and GameBallListDialogListener, in the order the
    // scene declares its own operations.
    void onStart() override;
    void onBack() override;
    void onShowSetColor() override;
    void onShowBallList() override;
    void onHome() override;
    void startGame() override;
    void onBGColorChanged() override;

    void keyBackClicked() override;

    void setScore(int score);
    void setBgAndScoreLabel();
    void delayShowGameOver(float dt);
    void delayBannerAd(float dt);

    // True once the game ended because a menu it needs could not be shown; the program should then end
    // with a failure status.
    static bool endedOnError() { return sEndedOnError; }

    int getHeight() const { return mHeight; }
    Container* getContainer() const { return mContainer.get(); }
    engine::LayerColor* getBgLayer() const { return mBgLayer.get(); }
    engine::LayerColor* getFieldLayer() const { return mFieldLayer.get(); }
    engine::Label* getScoreLabel() const { return mScoreLabel.get(); }
    engine::Label* getTipLabel() const { return mTipLabel.get(); }
    // The pale box behind the tip (a child of the tip label); null before the first tip.
    engine::Node* getTipBacking() const;
    engine::Label* getDescLabel() const { return mDescLabel.get(); }
    engine::LayerColor* getScoreBg() const { return mScoreBg.get(); }
    const std::vector<engine::Ptr<engine::LayerColor>>& getOutsideMasks() const { return mOutsideMasks; }

  protected:
    GameLayer() = default;

  private:
    float visibleWidth() const;
    void placePlayfield(Container* playfield);
    // Takes the playfield off the scene with clean-up; the caller's reference ends its life.
    engine::Ptr<Container> removePlayfield();
    void setScoreUiVisible(bool visible);
    void addOutsideMasks();
    void backTipLabel();
    // Shows the start menu at `z` unless it is showing; ends the game when it cannot be shown at all.
    void showStartMenu(int z);

    static inline bool sEndedOnError = false;

    int mHeight = 0;
    engine::Ptr<engine::Label> mScoreLabel;
    engine::Ptr<engine::Label> mTipLabel;
    engine::Ptr<engine::Label> mDescLabel;
    engine::Ptr<engine::LayerColor> mScoreBg;
    engine::Ptr<Container> mContainer;
    engine::Ptr<engine::LayerColor> mBgLayer;
    engine::Ptr<engine::LayerColor> mFieldLayer;
    // The style colour over whatever a playfield draws beyond its 640 x 1136 design (tall or wide screens).
    std::vector<engine::Ptr<engine::LayerColor>> mOutsideMasks;
};
