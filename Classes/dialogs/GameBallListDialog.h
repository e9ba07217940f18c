// SPDX-License-Identifier: MIT
#pragma once
// The ball skin list: 48 skins in a vertical scroll view; a tap chooses and closes, a drag that ends on a
// skin chooses it and leaves the list open. Laid out from "ui/ccb/gameballs.ccbi".
#include "dialogs/BallBtnListener.h"
#include "dialogs/ModalDialog.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene_reader.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

class BallList;

class GameBallListDialogListener {
  public:
    virtual ~GameBallListDialogListener() = default;
    virtual void onHome() = 0;
};

class GameBallListDialog : public dialogs::ModalDialog<GameBallListDialog>,
                           public engine::SelectorResolver,
                           public engine::MemberBinder,
                           public engine::NodeLoadedListener,
                           public BallBtnListener {
  public:
    static constexpr const char* kSceneFile = "ui/ccb/gameballs.ccbi";
    static constexpr float kViewHeight = 951;

    static void show(engine::Node* parent, int z, GameBallListDialogListener* listener);

    bool init() override;

    engine::MenuItem::Callback onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::SceneReader* reader) override;

    void onClick() override;
    void onUpdateStar() override;
    void ontTouch() override;

    void home();
    void updateStars() {}

    engine::ScrollView* getScrollView() const { return mScrollView.get(); }
    BallList* getBallList() const { return mBallList; }
    engine::Label* getTitle() const { return mTitle.get(); }

  protected:
    friend class dialogs::ModalDialog<GameBallListDialog>;
    GameBallListDialog() = default;
    bool isTap() const;

    engine::Ptr<engine::Menu> mMenu;
    engine::Ptr<engine::Sprite> mTitleBg;
    engine::Ptr<engine::Label> mTitle;
    engine::Ptr<engine::ScrollView> mScrollView;
    BallList* mBallList = nullptr;  // owned by the scroll view
    GameBallListDialogListener* mListener = nullptr;
};
