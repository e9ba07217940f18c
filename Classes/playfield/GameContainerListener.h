// SPDX-License-Identifier: MIT
#pragma once
// The five reports a playfield makes to the game scene.
class GameContainerListener {
  public:
    virtual ~GameContainerListener() = default;
    virtual void onUpdateHeight(int delta) = 0;
    virtual void onGameOver() = 0;
    virtual void onResetGame() = 0;
    virtual void onVisibleTip(bool visible, const char* text) = 0;
    virtual void onVisibleDesc(bool visible) = 0;
};
