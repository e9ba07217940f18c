// SPDX-License-Identifier: MIT
#pragma once
// 2CARS, mode 10: two roads side by side, one car each. A tap on a road's half switches that road's car
// to its other lane; circles are collected for a point, a square hit or a circle let past ends the game.
// The two halves are meant for two fingers at once.
//
//   initGame (roads built) --onStartGame--> countdown ("2", "1", "GO!"; 1.0 s, 0.8 s on a retry)
//      --0.8 s--> playing --a road ends--> over (both roads frozen) --retry--> roads rebuilt, countdown
#include "modes/RoadContainer.h"
#include "modes/RoadContainerListener.h"
#include "playfield/Container.h"

class CarGameContainer : public Container, public RoadContainerListener {
  public:
    CarGameContainer();
    bool init() override;

    // --- reports of the roads --------------------------------------------------------------------------
    void onUpdateHeight(int delta) override { reportScore(delta); }
    void onGameOver() override { showGameOver(nullptr); }  // both roads may fail in one frame

    // --- fingers: every touch of a set goes to both roads ----------------------------------------------
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;

    RoadContainer* getRoad(int side) const;

  protected:
    void layOut() override;
    void onShown() override;
    void onPlay() override;
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override { removeRoads(); }
    void removeRoads();
};
