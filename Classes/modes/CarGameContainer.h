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
    static engine::Ptr<CarGameContainer> create();
    bool init() override;

    // --- life cycle, as the scene drives it ------------------------------------------------------------
    void initGame() override;
    void onStartGame() override;
    void onRestartGame() override;
    void restartGame() override;
    void showGameOver(engine::Sprite* sprite) override;
    void readyGoCallBack();

    // --- reports of the roads --------------------------------------------------------------------------
    void onUpdateHeight(int delta) override;
    void onGameOver() override;

    // --- fingers: every touch of a set goes to both roads ----------------------------------------------
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;

    bool isGameOver() const { return mGameOver; }
    bool isPlaying() const { return mPlaying; }
    RoadContainer* getRoad(int side) const;

  protected:
    CarGameContainer() = default;
    static const char* prompt();
    void startCountdown(float interval);
    void removeRoads();

    bool mGameOver = false;
    bool mPlaying = false;
};
