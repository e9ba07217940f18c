// SPDX-License-Identifier: MIT
#pragma once
// The white panel that asks the player to rate (kind 0) or share (kind 1) to unlock a mode. Built in code.
#include "dialogs/ModalDialog.h"
#include "engine/layer.h"
#include "engine/menu.h"

class UnlockDialog : public dialogs::ModalDialog<UnlockDialog> {
  public:
    static constexpr int kRate = 0;
    static constexpr int kShare = 1;

    static void show(engine::Node* parent, int z, int kind);
    static void hide();
    static int mUnlockType;

    bool init() override;

    void back();
    void ok();

    engine::Menu* getMenu() const { return mMenu.get(); }

  protected:
    friend class dialogs::ModalDialog<UnlockDialog>;
    UnlockDialog() = default;
    engine::Ptr<engine::Menu> mMenu;
};
