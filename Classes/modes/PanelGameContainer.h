// SPDX-License-Identifier: MIT
#pragma once
// PANEL, mode 2: GRAVITY's track and ball, steered with a finger on a touch panel across the bottom of
// the screen instead of by tilt. The ball takes the finger's x, measured on the panel's own picture, so
// the whole width of the stretched panel covers the whole playfield. Lifting the finger pauses; touching
// the panel again resumes at once.
//
//   preview --onStartGame--> waiting (panel shown, paused) --touch on the panel--> playing
//      playing --lift--> paused --touch on the panel--> playing
//      playing --first contact--> over (panel hidden, paused) --retry--> waiting
#include "lines/SteeredTrackContainer.h"

class PanelGameContainer : public SteeredTrackContainer {
  public:
    PanelGameContainer();
    bool init() override;

    // Track speed after `distance` points: 210 points per second at the start, 1200 at most.
    static constexpr SpeedCurve kSpeed{3.5f, 0.000075f, 20, 1200};
    static float speedForDistance(float distance) { return kSpeed.at(distance); }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }
    bool resumesByItsOwnTouch() const override { return true; }  // a touch on the panel

    engine::Sprite* getPanel() const { return mPanel.get(); }

  protected:
    void layOut() override;
    void onShown() override;
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override { removePanel(); }
    void removePanel();
    // The ball to the finger's x on the panel's unscaled picture; it never moves up or down.
    void followFinger(engine::Touch* touch);

    engine::Ptr<engine::Sprite> mPanel;
    bool mTouchActive = false;
};
