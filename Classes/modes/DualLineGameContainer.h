// SPDX-License-Identifier: MIT
#pragma once
// DUALLINE, mode 23: two narrow tracks side by side, a ball in each, one finger on each ball. The tracks
// scroll only while both balls are held; lifting either finger pauses. The first contact of either ball
// with a segment or its frame ends the game.
//
//   preview --onStartGame--> waiting (both balls shown, paused) --both held--> running
//      running --a finger lifts--> paused (resume hint) --both held again--> running
//      running --first contact--> over --retry--> waiting
#include <map>
#include <set>

#include "lines/TrackContainer.h"

class DualLineGameContainer : public TrackContainer {
  public:
    DualLineGameContainer();
    bool init() override;

    // 150 points per second at the start, 1200 at most.
    static constexpr SpeedCurve kSpeed{2.5f, 0.000015f, 20, 1200};
    static constexpr float kLeftX = 160, kRightX = 480;

    // The next segment of the left (true) or the right track; null when it cannot be built.
    LineBase* createRandomLine(bool left);
    LineBase* createRandomLine() override { return createRandomLine(true); }

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override { touchesEnded(touches); }
    bool resumesByItsOwnTouch() const override { return true; }  // both balls held again

    GamePhysicsCCSprite* getLeftBall() const { return ball(kLeft); }
    GamePhysicsCCSprite* getRightBall() const { return ball(kRight); }
    bool isHeld(bool left) const { return mHeld[left ? kLeft : kRight]; }
    LineBase* newestSegment(bool left) const;

  protected:
    enum Side { kLeft = 0, kRight = 1 };

    void layOut() override;
    void refill() override;
    GamePhysicsCCSprite* ball(Side side) const;
    void buildAhead(bool left);

    TrackSpec mRightTrack;  // the left track is the base's mTrack, its newest segment in mLines
    bool mHeld[2] = {false, false};
    std::map<int, Side> mFingers;    // touch id -> the ball it holds
    std::set<int> mFingersThisGame;  // touches that came down since the layout
};
