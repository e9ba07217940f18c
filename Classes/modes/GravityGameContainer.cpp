// SPDX-License-Identifier: MIT
#include "modes/GravityGameContainer.h"

#include <cmath>

#include "playfield/GamePhysicsCCSprite.h"

namespace {
constexpr TrackSpec kTrack{500, TrackContainer::kStillKinds, TrackContainer::kStillKindCount};
constexpr TrackBall kBall{{320, 300}, "ball", 50, true};
constexpr float kTiltDeadZone = 3;  // of the reading x 128: a phone lying still never nudges the ball
}  // namespace

GravityGameContainer::GravityGameContainer() : SteeredTrackContainer(kTrack, kSpeed, kBall) {}

bool GravityGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    setAccelerometerEnabled(true);
    return true;
}

bool GravityGameContainer::tiltSpeed(double x, float* speed) {
    const float t = static_cast<float>(x) * 128;
    if (!std::isfinite(t) || std::fabs(t) <= kTiltDeadZone) return false;  // the ball keeps its velocity
    *speed = t / 16;
    return true;
}

void GravityGameContainer::didAccelerate(const engine::Acceleration& a) {
    float speed = 0;
    if (!isPlaying() || isGameOver() || !tiltSpeed(a.x, &speed)) return;
    steerBall(speed);
}

void GravityGameContainer::steerBall(float speed) {
    if (!mBall || !mBall->getBody()) return;
    b2Body* body = mBall->getBody();
    const b2Vec2 v = body->GetLinearVelocity();
    const float m = body->GetMass();
    // Sets the velocity outright: the tilt chooses a speed, not a push.
    body->ApplyLinearImpulse(b2Vec2(m * (speed - v.x), m * (0 - v.y)), body->GetWorldCenter(), true);
}
