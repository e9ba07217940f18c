// SPDX-License-Identifier: MIT
// Fairness sweep of the single-track segments, with the outlines the game collides with: the 50-point
// ball must always find a way through at least 70 points wide, through still segments at any time and
// through moving ones for at least half of every movement cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

#include "harness/ModeHarness.h"
#include "lines/LineFactroy.h"
#include "playfield/probe.h"

namespace {

constexpr float kClearance = 35;   // half of the 70-point passage
constexpr float kCoarseCell = 5;   // a narrow diagonal corridor can fall between coarse cells:
constexpr float kFineCell = 1.5f;  // a coarse miss is checked again finely
constexpr float kFrameWall = 10;   // the frame's side walls stand 10 points in from each edge
constexpr float kAnchorY = 200;
constexpr float kSweepSeconds = 8;  // covers one full cycle of every movement (the slowest is 6 s)
constexpr int kFramesPerSample = 6;

struct Piece {
    b2Fixture* fixture;
    b2AABB box;  // grown by the clearance
};

std::vector<GamePhysicsCCSprite*> spritesOf(LineBase* l) {
    std::vector<GamePhysicsCCSprite*> out;
    for (GamePhysicsCCSprite* s : {l->getMain(), l->getSecond(), l->getThird(), l->getFourth()})
        if (s) out.push_back(s);
    return out;
}

// Is there a path from below the segment to above it for a disc of radius kClearance?
bool hasPassageOnGrid(LineBase* line, float kCell) {
    std::vector<Piece> pieces;
    float yMin = 1e9f, yMax = -1e9f;
    for (GamePhysicsCCSprite* s : spritesOf(line)) {
        b2Body* body = s->getBody();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
                yMin = std::min(yMin, box.lowerBound.y * PTM_RATIO);
                yMax = std::max(yMax, box.upperBound.y * PTM_RATIO);
                const float grow = kClearance / PTM_RATIO;
                box.lowerBound -= b2Vec2(grow, grow);
                box.upperBound += b2Vec2(grow, grow);
                pieces.push_back({f, box});
            }
        }
    }
    if (pieces.empty()) return true;
    const float x0 = kFrameWall + kClearance, x1 = 640 - kFrameWall - kClearance;
    const float y0 = yMin - kClearance - kCell, y1 = yMax + kClearance + kCell;
    const int cols = int((x1 - x0) / kCell) + 1, rows = int((y1 - y0) / kCell) + 1;

    b2CircleShape disc;
    disc.m_radius = kClearance / PTM_RATIO;
    std::vector<char> free(size_t(cols * rows), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const b2Vec2 p((x0 + c * kCell) / PTM_RATIO, (y0 + r * kCell) / PTM_RATIO);
            b2Transform at(p, b2Rot(0));
            bool blocked = false;
            for (const Piece& piece : pieces) {
                if (p.x < piece.box.lowerBound.x || p.x > piece.box.upperBound.x ||
                    p.y < piece.box.lowerBound.y || p.y > piece.box.upperBound.y)
                    continue;
                const b2Shape* shape = piece.fixture->GetShape();
                const b2Transform& xf = piece.fixture->GetBody()->GetTransform();
                for (int child = 0; child < shape->GetChildCount() && !blocked; ++child)
                    blocked = b2TestOverlap(&disc, 0, shape, child, at, xf);
                if (blocked) break;
            }
            free[size_t(r * cols + c)] = !blocked;
        }
    }
    std::vector<char> seen(free.size(), 0);
    std::deque<int> todo;
    for (int c = 0; c < cols; ++c)
        if (free[size_t(c)]) {
            seen[size_t(c)] = 1;
            todo.push_back(c);
        }
    while (!todo.empty()) {
        const int i = todo.front();
        todo.pop_front();
        const int r = i / cols, c = i % cols;
        if (r == rows - 1) return true;
        const int next[4][2] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
        for (auto& n : next) {
            if (n[0] < 0 || n[0] >= rows || n[1] < 0 || n[1] >= cols) continue;
            const size_t j = size_t(n[0] * cols + n[1]);
            if (free[j] && !seen[j]) {
                seen[j] = 1;
                todo.push_back(int(j));
            }
        }
    }
    return false;
}

bool hasPassage(LineBase* line) {
    return hasPassageOnGrid(line, kCoarseCell) || hasPassageOnGrid(line, kFineCell);
}

bool isMoving(LineBase* l) {
    for (GamePhysicsCCSprite* s : spritesOf(l))
        if (s->getNumberOfRunningActions() > 0) return true;
    return false;
}

// Bodies follow their sprites as the playfield's scroll step makes them do.
void syncBodies(LineBase* l) {
    for (GamePhysicsCCSprite* s : spritesOf(l))
        s->setPositionAndRotationFromSprite(s->getPosition(), s->getRotation());
}

class FairnessTest : public ::testing::TestWithParam<int> {};

TEST_P(FairnessTest, LeavesA70PointPassage) {
    const int kind = GetParam();
    harness::ModeHarness h(harness::Options{harness::RendererKind::Null, harness::Hosting::Minimal});
    auto* field = dynamic_cast<ProbeContainer*>(h.startMode(0, ProbeContainer::create));
    ASSERT_NE(field, nullptr);

    // Random offsets and picks differ from build to build: try a few.
    for (int build = 0; build < 4; ++build) {
        h.clock().advanceSeconds(0.0137 * (build + 1));
        engine::Ptr<LineBase> line =
            LineFactroy::createLines(field, kind, field->getWorld(), {320, kAnchorY});
        ASSERT_NE(line, nullptr);
        syncBodies(line);
        if (!isMoving(line)) {
            EXPECT_TRUE(hasPassage(line)) << "still kind " << kind << ", build " << build;
        } else {
            int open = 0, samples = 0;
            std::ostringstream closed;
            for (float t = 0; t < kSweepSeconds; t += kFramesPerSample * harness::kFrame) {
                ++samples;
                if (hasPassage(line))
                    ++open;
                else
                    closed << " " << t;
                h.step(kFramesPerSample);
                syncBodies(line);
            }
            EXPECT_GE(2 * open, samples) << "moving kind " << kind << " is open " << open << " of " << samples
                                         << " samples; closed at" << closed.str();
        }
        for (GamePhysicsCCSprite* s : spritesOf(line)) s->destroyBrick();
    }
}

std::vector<int> singleTrackKinds() {
    std::vector<int> kinds;
    for (int k = 0; k < 60; ++k) kinds.push_back(k);
    for (int k = 93; k <= 101; ++k) kinds.push_back(k);
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(SingleTrack, FairnessTest, ::testing::ValuesIn(singleTrackKinds()),
                         [](const auto& param) { return "kind" + std::to_string(param.param); });

}  // namespace
