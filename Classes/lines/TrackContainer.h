#pragma once
// Base of the modes that scroll a track of line segments past the ball (FOLLOW, GRAVITY, JOYSTICK, ...).
// It holds the one per-frame pattern they share, so a new scrolling mode only says how fast the track
// goes and where its ball is this frame.
#include "lines/LineBase.h"
#include "playfield/Container.h"

class TrackContainer : public Container {
  public:
    bool isGameOver() const { return mGameOver; }
    float getDistance() const { return mDistance; }
    void setDistance(float distance) { mDistance = distance; }  // lets a benchmark start at top speed

    // Segments are built while the newest one stands below twice the screen height.
    static constexpr float kBuildAheadY = 2272;

    // The 32 segment kinds, none of which moves by itself, that the steered modes (GRAVITY, PANEL,
    // JOYSTICK) draw their track from, each equally likely.
    static constexpr int kStillKindCount = 32;
    static const ElementsType kStillKinds[kStillKindCount];

  protected:
    TrackContainer() = default;

    // Builds segments until the track reaches kBuildAheadY; stops early when a segment cannot be built
    // (missing content) instead of looping forever.
    void buildTrackAhead();

    // One frame at `speed` points per second: every segment sprite moves down by the step (keeping the
    // sway or spin its own actions gave it), the frame and the ball keep their bodies in place, the world
    // steps, the ball's first fatal contact ends the game, the step is reported to the scene, segments
    // that left the bottom are destroyed and a new one is built ahead when needed. Returns the step.
    float scrollTrack(float dt, float speed);

    // Where the ball's sprite and body stand this frame, before the world steps. By default the body
    // follows the sprite (the finger moved the sprite); modes that steer the body override it.
    virtual void placeBall(GamePhysicsCCSprite* ball);

    bool mGameOver = false;
    float mDistance = 0;
};
