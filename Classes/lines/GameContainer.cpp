// SPDX-License-Identifier: MIT
#include "lines/GameContainer.h"

namespace {
// With null kinds the number drawn, 0..59, is itself the kind; the first anchor stands at 468.
constexpr TrackSpec kTrack{468, nullptr, kSingleTrackKinds};
constexpr TrackBall kBall{{320, 300}, "ball_follow", 50, false};
}  // namespace

GameContainer::GameContainer() : FingerTrackContainer(kTrack, kSpeed, kBall) {}
