// SPDX-License-Identifier: MIT
// The numbers the modes are tuned by, stated as literal tables rather than recomputed by the code.
#include <gtest/gtest.h>

#include <vector>

#include "harness/ModeHarness.h"
#include "lines/GameContainer.h"
#include "modes/GravityGameContainer.h"
#include "modes/JoystickGameContainer.h"
#include "modes/RoadContainer.h"

namespace {

// Checks the speed functions against literal values and then measures how far apart the track
// modes place their segments. AnchorProbe wraps a mode and notes each segment as
// createRandomLine() returns it; expectSpacing() starts the wrapped mode and reads those notes.
// The noting has to happen in the override because the first segments are already built when
// startMode returns.
struct SpeedCase {
    float distance;
    float speed;  // points per second
};

TEST(SpeedCurves, FollowGravityJoystickAndTheRoads) {
    // The speed grows by 0.009 per point, so 106000 gives 240 + 954 = 1194, while 107000 would
    // give 1203 and is held at 1200.
    for (SpeedCase c : {SpeedCase{0, 240},
                        {10000, 330},
                        {50000, 690},
                        {100000, 1140},
                        {106000, 1194},
                        {107000, 1200},
                        {1e7f, 1200}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(GameContainer::speedForDistance(c.distance), c.speed, 0.05f);
    }
    for (SpeedCase c :
         {SpeedCase{0, 90}, {100000, 330}, {200000, 570}, {212000, 598.8f}, {213000, 600}, {1e7f, 600}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(GravityGameContainer::speedForDistance(c.distance), c.speed, 0.05f);
        EXPECT_NEAR(JoystickGameContainer::speedForDistance(c.distance), c.speed, 0.05f);
    }
    // The slope is 0.0144: 33000 gives 720 + 475.2 = 1195.2, while 34000 would give 1209.6 and is
    // held at 1200.
    for (SpeedCase c : {SpeedCase{0, 720}, {10000, 864}, {33000, 1195.2f}, {34000, 1200}, {1e6f, 1200}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(RoadContainer::speedForTotal(c.distance), c.speed, 0.05f);
    }
}

// Remembers every segment the track builds.
template <class Mode>
class AnchorProbe : public Mode {
  public:
    // The numbers are copied as the segment is built, so later scrolling cannot change them. A
    // null line is passed on without being noted.
    LineBase* createRandomLine() override {
        LineBase* line = Mode::createRandomLine();
        if (line)
            built.push_back(
                {line->getType(), line->getAnchor().y, line->getPostionY(), line->getContentHeight()});
        return line;
    }
    // top + height is where a segment ends, the point from which the gap to the next one is
    // measured.
    struct Built {
        int kind;
        float anchorY, top, height;
    };
    std::vector<Built> built;
};

template <class Mode>
void expectSpacing(int modeIndex, float firstY) {
    harness::ModeHarness h(harness::Options{harness::RendererKind::Null, harness::Hosting::Minimal});
    auto* field = dynamic_cast<AnchorProbe<Mode>*>(h.startMode(modeIndex, makePlayfield<AnchorProbe<Mode>>));
    ASSERT_NE(field, nullptr);
    ASSERT_GE(field->built.size(), 4u);
    const auto room = [](int kind) { return kind == 4 ? 100.0f : 0.0f; };  // the rocking gate's swing
    // The gate's anchor is set 100 higher to leave room for the swing, so that room is taken off
    // before comparing: in mode 0 a first gate at 568 counts as 468.
    EXPECT_FLOAT_EQ(field->built[0].anchorY - room(field->built[0].kind), firstY);
    for (size_t i = 1; i < field->built.size(); ++i) {
        const auto& prev = field->built[i - 1];
        const float gap = field->built[i].anchorY - room(field->built[i].kind) - (prev.top + prev.height);
        EXPECT_GE(gap, 180.0f) << "segment " << i;
        EXPECT_LE(gap, 329.0f) << "segment " << i;
    }
}

TEST(TrackSpacing, FirstAnchorAndGapsOfEachTrackMode) {
    expectSpacing<GameContainer>(0, 468);
    expectSpacing<GravityGameContainer>(1, 500);
    expectSpacing<JoystickGameContainer>(3, 550);
}

}  // namespace
