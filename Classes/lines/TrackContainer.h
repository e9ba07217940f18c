// SPDX-License-Identifier: MIT
#pragma once
// Base of the modes that scroll a track of line segments past the ball (FOLLOW, GRAVITY, JOYSTICK, ...).
// A scrolling mode is a track spec, a speed curve, how its ball is placed each frame and its input.
#include "lines/LineBase.h"
#include "playfield/Container.h"
#include "playfield/SpeedCurve.h"

// Where a track's segments stand and which kinds it draws.
struct TrackSpec {
    float startY;               // anchor height of the first segment
    const ElementsType* kinds;  // the kinds drawn from, each equally likely; null: kinds 0..kindCount-1
    int kindCount;
    float gap = 180;      // fixed room between one segment's top and the next anchor
    int gapRandom = 150;  // plus 0..gapRandom-1 points
    float x = 320;
    float refillY = 2272;  // during play a segment is added while the newest one stands below this
};

// The ball a track mode lays out.
struct TrackBall {
    engine::Vec2 at{320, 300};
    const char* shape = "ball";
    float size = 50;       // drawn height in points
    bool steered = false;  // a dynamic body steered by its velocity (tilt, stick) instead of the finger
};

class TrackContainer : public Container {
  public:
    float getDistance() const { return mDistance; }
    void setDistance(float distance) { mDistance = distance; }  // lets a benchmark start at top speed
    float currentSpeed() const { return mSpeed.at(mDistance); }

    // The layout builds segments while the newest one stands below twice the screen height.
    static constexpr float kBuildAheadY = 2272;

    // The 32 segment kinds, none of which moves by itself, that the steered modes (GRAVITY, PANEL,
    // JOYSTICK) draw their track from, each equally likely.
    static constexpr int kStillKindCount = 32;
    static const ElementsType kStillKinds[kStillKindCount];
    // Extra room above the previous segment that a kind needs (a rocking gate swings over its anchor).
    static float extraRoomFor(ElementsType kind);

    // The next segment of the track spec, above the newest one; null when it cannot be built.
    LineBase* createRandomLine() override;

  protected:
    TrackContainer(TrackSpec track, SpeedCurve speed, TrackBall ball)
        : mTrack(track), mSpeed(speed), mBallSpec(ball) {}

    // The frame, the ball of mBallSpec (hidden) and the track ahead; a mode that lays out more calls it
    // first.
    void layOut() override;
    void tick(float dt) override { scrollTrack(dt, currentSpeed()); }

    // Builds segments until the track reaches kBuildAheadY; stops early when a segment cannot be built
    // (missing content) instead of looping forever.
    void buildTrackAhead();

    // One frame at `speed` points per second on the base's walk: every segment sprite moves down by the
    // step (keeping the sway or spin its own actions gave it), the frame and the ball keep their bodies
    // in place, the world steps, the ball's first contact ends the game, the step is reported to the
    // scene, segments that left the bottom are destroyed and a new one is built ahead when needed.
    // Returns the step.
    float scrollTrack(float dt, float speed);
    // The frame's distance counts; reportScore drops it in the game-over frame.
    void afterContacts(float step) override;
    // A segment is added while the newest stands below refillY, also in the game-over frame as before.
    void refill() override;

    TrackSpec mTrack;
    SpeedCurve mSpeed;
    TrackBall mBallSpec;
    float mDistance = 0;
};
