// SPDX-License-Identifier: MIT
#pragma once
// AVOID, mode 4: FOLLOW with a second danger. Circles drop in from above the screen, each turning around
// a pivot of its own; the dragged ball must miss them as well as the walls and the frame. Circles have no
// bodies: a hit is the distance between the ball and the circle's picture. There are more of them as the
// score grows, one more for every 12.5 points, 3 to 12 in all.
//
//   preview --onStartGame--> waiting --take the ball--> playing (circles join) --lift--> paused
//      paused --take the ball--> playing --a wall, the frame or a circle--> over (circles gone)
#include <vector>

#include "lines/FingerTrackContainer.h"

enum AvoidTag { kTagAvoidCircle = 1002 };

class AvoidGameContainer : public FingerTrackContainer {
  public:
    AvoidGameContainer();

    // Track speed after `distance` points: 180 points per second at the start, 1200 at most.
    static constexpr SpeedCurve kSpeed{3, 0.00015f, 20, 1200};
    static float speedForDistance(float distance) { return kSpeed.at(distance); }
    // How many circles should be in play after `distance` points.
    static int circleTargetFor(float distance);

    const std::vector<engine::Ptr<engine::Sprite>>& getCircles() const { return mCircles; }
    int getCircleTarget() const { return mCircleTarget; }
    // The style table entry the circles are drawn from: the colour after the style's own, darkened where
    // it would not stand out from the white field.
    int getCircleColourIndex() const { return mCircleColour; }
    // A circle turning around `pivot`; null when its picture is missing.
    engine::Sprite* addCircle(engine::Vec2 pivot);

  protected:
    void layOut() override;
    void tick(float dt) override;
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override { removeCircles(); }
    bool aCircleHitsTheBall() const;
    void removePassedCircles();
    void removeCircles();

    std::vector<engine::Ptr<engine::Sprite>> mCircles;
    int mCircleTarget = 8;
    int mCircleColour = 1;
};
