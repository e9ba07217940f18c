// SPDX-License-Identifier: MIT
// Every segment kind against its table row: which pictures, where, turned how far, added in which order,
// and how each piece moves (sway distance and time, spin time), read back by letting time run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "harness/ModeHarness.h"
#include "lines/LineFactroy.h"
#include "playfield/probe.h"

namespace {

using engine::Vec2;

// Holds built segments to a hand-written table of expected pieces, keyed by kind number. Small
// builders fill the rows, the fixture makes a segment of the wanted kind in the running field, and
// the test compares its pieces with the row before any frame has run. It then steps the harness
// through sorted checkpoints and compares shift and turn with the build-time snapshot. A second
// test moves the clock between rounds and judges randomly drawn pieces by the picture that came
// up.
constexpr Vec2 kAnchor{320, 400};
// NaN compares unequal even to itself, so a field holding it has to be tested with std::isnan;
// passed to EXPECT_NEAR it would fail whatever the sprite does.
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();  // drawn at random: not checked here

enum class Move { None, Sway, Spin, Rock };

struct Piece {
    std::string name;
    float dx;      // offset from the anchor, x
    // Lets a row give its height without knowing the picture size: the second piece of kind 4 has
    // 2 and dy -10, so with an extent of 100 it stands at 400 + 200 - 10 = 590.
    float hTimes;  // y offset = hTimes * extent + dy
    float dy;
    float rotation;  // at build time
    float scale;
    Move move;
    float distance;  // sway only
    float seconds;   // sway or spin
};

Piece still(std::string n, float dx, float hTimes = 1, float dy = 0, float rot = 0, float scale = 1) {
    return {std::move(n), dx, hTimes, dy, rot, scale, Move::None, 0, 0};
}
Piece sway(std::string n, float dx, float d, float t, float hTimes = 1, float dy = 0, float rot = 0) {
    return {std::move(n), dx, hTimes, dy, rot, 1, Move::Sway, d, t};
}
Piece spin(std::string n, float t, float dx = 0) {
    return {std::move(n), dx, 1, 0, 0, 1, Move::Spin, 0, t};
}

// Pieces in the order they are added to the playfield. Kinds 55, 56, 100 and 101 draw their make-up at
// random and are checked separately below.
std::map<int, std::vector<Piece>> tables() {
    // The order inside a row has to follow main, second, third, fourth, because the test pairs the
    // row with the list from piecesOf by index.
    std::map<int, std::vector<Piece>> t;
    t[0] = {still("line_1", kAny)};
    t[1] = {sway("line_1", -180, 360, 1.5f)};
    t[2] = {sway("line_1_1", -150, 300, 1.5f)};
    t[60] = {still("line_dual_1", 0)};
    t[93] = {still("line_1_2", kAny)};
    t[94] = {sway("line_1_3", -150, 300, 3.0f)};
    t[95] = {still("line_1_1", kAny)};

    t[3] = {still("line_2", 0)};
    t[61] = {still("line_dual_2", 0)};
    // Written out in braces because none of the builders gives Move::Rock. The piece starts at 45
    // degrees and must have reached -45 after 0.8 s.
    t[4] = {still("line_2", 0), {"line_2_1", 0, 2, -10, 45, 1, Move::Rock, 0, 0.8f}};

    t[5] = {still("line_3", 0)};
    t[6] = {sway("line_3", -100, 200, 1.0f)};
    t[62] = {still("line_dual_3", 0)};
    t[63] = {sway("line_dual_3", -100, 200, 1.0f)};
    t[96] = {sway("line_3", -360, 720, 1.5f)};

    t[7] = {still("line_4", 0, 0, 115, 45)};
    t[8] = {sway("line_4", -115, 230, 0.8f, 0, 115, 45)};
    t[64] = {still("line_dual_4", 0, 0, 56, 45)};
    t[65] = {sway("line_dual_4", -94, 188, 0.8f, 0, 56, 45)};
    t[97] = {sway("line_4", -345, 690, 2.0f, 0, 0, 45)};

    t[9] = {still("line_5", 0)};
    t[10] = {sway("line_5", -100, 200, 0.8f)};
    t[66] = {still("line_dual_5", 0)};
    t[67] = {sway("line_dual_5", -90, 180, 0.8f)};
    t[98] = {sway("line_5", -360, 720, 2.0f)};

    t[11] = {sway("line_6", kAny, kAny, 0.4f)};  // x is +-460 and the sway brings it to the centre
    // The halves close in on each other: from 30 and 610 to 90 and 550, 120 points nearer after
    // one leg.
    t[12] = {sway("line_6", -290, 60, 0.35f), sway("line_6", 290, -60, 0.35f)};
    t[13] = {still("line_6", -130, 1, 0, kAny), still("line_6", 130, 1, 0, kAny)};
    t[68] = {sway("line_dual_6", -300, 300, 0.6f)};
    t[69] = {sway("line_dual_6", 300, -300, 0.6f)};
    t[99] = {sway("line_6", -330, 100, 0.5f), sway("line_6", 330, -100, 0.5f)};

    // Seconds for a full turn, by picture. For i = 4 the row is kind 18 with line_7_5 at 4 s, a
    // quarter turn in the one second that the test lets pass.
    const float bars[] = {2, 2, 2, 3, 4, 3};
    for (int i = 0; i < 6; ++i) t[14 + i] = {spin("line_7_" + std::to_string(i + 1), bars[i])};
    t[70] = {spin("line_dual_7_1", 2)};
    t[71] = {spin("line_dual_7_2", 3)};

    t[20] = {still("line_8_1", 0), still("line_8_2", 100)};
    t[21] = {still("line_8_1", 0), spin("line_8_2", 1.5f)};
    t[22] = {spin("line_8_3", 2.5f)};
    t[23] = {spin("line_8_3", 3.0f), still("line_8_4", 0)};
    t[24] = {still("line_8_1", 0), spin("line_8_5", 3.0f)};
    t[25] = {still("line_8_1", 0), spin("line_7_2", 3.0f)};
    t[72] = {still("line_dual_8_1", 0), still("line_dual_8_2", 100)};
    t[73] = {still("line_dual_8_1", 0), spin("line_dual_8_2", 2.5f)};
    t[74] = {spin("line_dual_8_3", 3.0f)};
    t[75] = {spin("line_dual_8_3", 3.5f), still("line_dual_8_4", 0)};
    t[76] = {still("line_dual_8_1", 0), spin("line_dual_8_5", 3.5f)};
    t[77] = {still("line_dual_8_1", 0), spin("line_dual_7_2", 3.5f)};

    t[26] = {spin("line_9", 1.5f)};
    t[78] = {spin("line_dual_9", 1.5f)};

    // Kind 27 gives line_10_1 and kind 54 gives line_10_28. The pieces stand one point left of the
    // anchor, at x = 319, drawn at twice their size.
    for (int k = 27; k <= 54; ++k) t[k] = {still("line_10_" + std::to_string(k - 26), -1, 1, 0, 0, 2)};
    for (int k = 79; k <= 90; ++k) t[k] = {still("line_dual_10_" + std::to_string(k - 78), -1, 1, 0, 0, 2)};

    t[57] = {still("line_11_1", 0, 1, 0, 0, 2)};
    t[58] = {still("line_11_2", 0, 1, 0, 0, 2)};
    Piece swaying = sway("line_11_3", -60, 120, 1.0f);
    swaying.scale = 2;
    t[59] = {swaying};
    t[91] = {still("line_dual_11_1", 0)};
    t[92] = {still("line_dual_11_2", 0)};
    return t;
}

std::vector<GamePhysicsCCSprite*> piecesOf(LineBase* l) {
    std::vector<GamePhysicsCCSprite*> out;
    for (GamePhysicsCCSprite* s : {l->getMain(), l->getSecond(), l->getThird(), l->getFourth()})
        if (s) out.push_back(s);
    return out;
}

// Index of `node` among the playfield's children: the order in which pieces were added.
long childIndex(engine::Node* parent, engine::Node* node) {
    const auto& children = parent->getChildren();
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == node; });
    // The -1 for a node that isn't a child also fails the caller's check, which starts from -1 and
    // asks for a strictly greater index.
    return it == children.end() ? -1 : long(it - children.begin());
}

class SegmentTablesTest : public StartedProbeTest {
  protected:
    engine::Ptr<LineBase> make(int kind) {
        return LineFactroy::createLines(field, kind, field->getWorld(), kAnchor);
    }
    // Frames run so far for the segment under test.
    void stepTo(int frame) {
        // Time only runs forward: a frame already reached adds no step, so two pieces due at the
        // same frame are read at the same moment. Checkpoints 10, 10, 21, 21 run 10, 0, 11 and 0
        // frames.
        if (frame > mFrame) h->step(frame - mFrame);
        mFrame = std::max(mFrame, frame);
    }
    int mFrame = 0;
};

TEST_F(SegmentTablesTest, EveryKindHasThePicturesPlacesTurnsAndMovementsOfItsRow) {
    const auto rows = tables();
    EXPECT_EQ(rows.size(), 98u) << "every kind but the four drawn at random";
    for (const auto& [kind, pieces] : rows) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        engine::Ptr<LineBase> line = make(kind);
        ASSERT_NE(line, nullptr);
        const std::vector<GamePhysicsCCSprite*> made = piecesOf(line);
        // Has to stop the test on a mismatch, since the loops below index both lists with the same
        // i.
        ASSERT_EQ(made.size(), pieces.size());
        const float extent = line->getContentHeight();

        struct Start {
            Vec2 position;
            float rotation;
        };
        // Later checks are relative to this snapshot, which is why movement can be tested even
        // where the starting x or rotation was random.
        std::vector<Start> start;
        long lastIndex = -1;
        for (size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE("piece " + std::to_string(i));
            const Piece& want = pieces[i];
            GamePhysicsCCSprite* s = made[i];
            EXPECT_EQ(s->getFrameName(), want.name + ".png");
            EXPECT_EQ(s->getShapeName(), want.name);
            if (!std::isnan(want.dx)) {
                EXPECT_NEAR(s->getPositionX(), kAnchor.x + want.dx, 1e-3f);
            }
            EXPECT_NEAR(s->getPositionY(), kAnchor.y + want.hTimes * extent + want.dy, 1e-3f);
            if (!std::isnan(want.rotation)) {
                EXPECT_FLOAT_EQ(s->getRotation(), want.rotation);
            }
            EXPECT_FLOAT_EQ(s->getScale(), want.scale);
            ASSERT_NE(s->getBody(), nullptr);
            EXPECT_EQ(s->getBody()->GetType(), b2_staticBody);
            EXPECT_EQ(s->getZOrder(), 0);
            const long index = childIndex(field, s);
            EXPECT_GT(index, lastIndex) << "added in the order of the row";
            lastIndex = index;
            start.push_back({s->getPosition(), s->getRotation()});
        }

        // Checkpoints: half and whole sway legs, one second for spins and still pieces, 0.8 s for the rock.
        std::vector<std::pair<int, size_t>> checks;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const int leg = int(std::lround(pieces[i].seconds * 60));
            switch (pieces[i].move) {
                case Move::Sway:
                    checks.push_back({leg / 2, i});
                    checks.push_back({leg, i});
                    break;
                case Move::Rock:
                    checks.push_back({leg, i});
                    break;
                default:
                    // One second is less than a full turn for every spin in the table: the
                    // fastest, 1.5 s, gives 240 degrees, so the angle can't be mistaken for a
                    // smaller one.
                    checks.push_back({60, i});
                    break;
            }
        }
        // stepTo can't go back, so checks must come in frame order. Kind 4 queues its still piece
        // at 60 before its rock at 48; unsorted, the rock would be read 12 frames late.
        std::sort(checks.begin(), checks.end());
        // Counts from the build of this segment. Left at the last kind's value, the early
        // checkpoints would run no frames at all.
        mFrame = 0;
        for (auto [frame, i] : checks) {
            SCOPED_TRACE("piece " + std::to_string(i) + " at frame " + std::to_string(frame));
            stepTo(frame);
            const Piece& want = pieces[i];
            GamePhysicsCCSprite* s = made[i];
            const float moved = s->getPositionX() - start[i].position.x;
            const float turned = s->getRotation() - start[i].rotation;
            EXPECT_NEAR(s->getPositionY(), start[i].position.y, 1e-3f) << "only sways move, and sideways";
            switch (want.move) {
                case Move::None:
                    EXPECT_NEAR(moved, 0, 1e-3f);
                    EXPECT_NEAR(turned, 0, 1e-3f);
                    break;
                case Move::Sway: {
                    // Kind 11 sweeps from its side to the centre.
                    const float d =
                        std::isnan(want.distance) ? kAnchor.x - start[i].position.x : want.distance;
                    if (std::isnan(want.distance)) {
                        EXPECT_FLOAT_EQ(std::fabs(d), 460);
                    }
                    // Expects even speed along the leg. For kind 12 the half-way check falls on
                    // frame 10 of 21, so the left half should have moved 60 * 10 / 21, about 28.6
                    // points.
                    const float share = float(frame) / std::lround(want.seconds * 60);
                    EXPECT_NEAR(moved, d * share, 0.5f);
                    EXPECT_NEAR(turned, 0, 1e-3f);
                    break;
                }
                case Move::Spin:
                    EXPECT_NEAR(std::fabs(turned), 360 / want.seconds, 0.5f);
                    EXPECT_NEAR(moved, 0, 1e-3f);
                    break;
                case Move::Rock:
                    EXPECT_NEAR(s->getRotation(), -45, 0.5f);
                    break;
            }
        }
        for (GamePhysicsCCSprite* s : made) s->destroyBrick();
    }
}

// The turning parts drawn at random: each picture keeps its own spin time, the gear pair turns within
// its range.
TEST_F(SegmentTablesTest, RandomlyDrawnPartsTurnAtTheTimeOfTheirPicture) {
    const std::map<std::string, float> partSeconds = {{"line_10_29_2.png", 2.5f}, {"line_10_29_1.png", 4.0f}};
    bool seenBoth56[2] = {false, false};
    for (int round = 0; round < 16; ++round) {
        // The step grows by 0.93 ms a round, so the rounds build at unevenly spaced clock readings
        // and the draws can come out differently.
        h->clock().advanceSeconds(0.00093 * (round + 1));
        for (int kind : {55, 56, 100}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " round " + std::to_string(round));
            engine::Ptr<LineBase> line = make(kind);
            ASSERT_NE(line, nullptr);
            std::vector<GamePhysicsCCSprite*> parts = piecesOf(line);
            std::vector<float> r0;
            for (auto* s : parts) r0.push_back(s->getRotation());
            h->step(60);
            if (kind == 100) {
                const bool third = line->getMain()->getFrameName() == "line_6_3.png";
                // The range hangs on the picture of the main gear: line_6_3 turns in 2.6 to 3.5 s,
                // the others in 2.1 to 3.0.
                const float lo = third ? 2.6f : 2.1f, hi = third ? 3.5f : 3.0f;
                for (int i : {0, 1}) {
                    // Degrees turned in one second become seconds per turn, so 144 gives 2.5. A
                    // gear that stood still gives infinity and fails the upper bound.
                    const float t = 360 / std::fabs(parts[i]->getRotation() - r0[i]);
                    EXPECT_GE(t, lo - 0.01f);
                    EXPECT_LE(t, hi + 0.01f);
                }
                EXPECT_FLOAT_EQ(parts[2]->getRotation(), r0[2]) << "the outer jaws stand still";
                EXPECT_FLOAT_EQ(parts[3]->getRotation(), r0[3]);
            } else {
                EXPECT_FLOAT_EQ(parts[0]->getRotation(), r0[0]) << "the maze itself stands still";
                for (size_t i = 1; i < parts.size(); ++i) {
                    auto it = partSeconds.find(parts[i]->getFrameName());
                    ASSERT_NE(it, partSeconds.end()) << parts[i]->getFrameName();
                    EXPECT_NEAR(std::fabs(parts[i]->getRotation() - r0[i]), 360 / it->second, 0.5f);
                    // The comparison picks the index: true, 1, for the 2.5 s part and 0 for the 4
                    // s one. Exact equality holds because 2.5 has an exact float value.
                    if (kind == 56) seenBoth56[it->second == 2.5f] = true;
                }
                if (kind == 55) {
                    EXPECT_NE(parts[1]->getFrameName(), parts[2]->getFrameName());
                }
            }
            for (auto* s : parts) s->destroyBrick();
        }
    }
    EXPECT_TRUE(seenBoth56[0] && seenBoth56[1]) << "kind 56 draws either part";
}

}  // namespace
