// SPDX-License-Identifier: MIT
// WALL played through the mode harness: the jump across, spikes and gaps, the speed and the score.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/WallGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 32;
constexpr Vec2 kTapAt{320, 600};

// Walks the physics world and not the node tree, so it finds pieces by their bodies. The frame has
// no body and is left out, as is the ball. The pointers are not owned, and the list is a copy, so
// callers may move or hide the sprites as they go through it.
std::vector<GamePhysicsCCSprite*> obstacles(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b)); s && s != field->getBall())
            out.push_back(s);
    return out;
}

// Tests get a field in a known state from startPlayingOnTheLeft(), then place a piece with put()
// or made() and step the harness until it meets the ball or passes it. The ball stays at y 300 and
// the walls scroll down towards it, at first by 15 points a frame (900 / 60).
class WallTest : public harness::ModeFieldTest<WallGameContainer, kMode> {
  protected:
    // Hides the base class's start(), so a test that needs other arguments has to call
    // ModeFieldTest::start by its full name. The clock has a fixed default; passing different
    // values gives games that begin on different sides.
    WallGameContainer* start(int64_t clock = 1'700'000'000'000'000) {
        return ModeFieldTest::start(
            harness::Options{harness::RendererKind::Null, harness::Hosting::Auto, clock});
    }
    // Playing, with nothing on the walls below the top of the screen and the ball on the left.
    WallGameContainer* startPlayingOnTheLeft() {
        if (!start()) return nullptr;
        // Play begins on frame 270 and 4.55 s is frame 273, so the walls have just begun to move.
        h->runSeconds(4.55f);
        if (!field->isPlaying()) return nullptr;
        // Cleared before the tap so that the jump cannot land on a spike or gap, and again after
        // it because the walls have scrolled meanwhile. A null return means play never began;
        // callers assert on it.
        clearWalls();
        if (!field->isBallOnLeft()) {
            harness::tap(*h, kTapAt);
            h->step(3);
        }
        clearWalls();
        return field;
    }
    void clearWalls() {
        for (GamePhysicsCCSprite* s : obstacles(field))
            if (s->getPositionY() < 1400)
                s->setPositionFromSprite({s->getPositionX(), s->getPositionY() + 2000});
    }
    // Builds a piece directly, without the mode's random choice. The field keeps the sprite as its
    // child, so the plain pointer stays good after the local one goes.
    GamePhysicsCCSprite* put(const std::string& name, float x, float y) {
        auto s = GamePhysicsCCSprite::createWithType({x, y}, name + ".png", name);
        if (!s) return nullptr;
        s->addBodyToWorld(field->getWorld());
        field->addChild(s, 1010);
        return s.get();
    }
    // A piece as the mode builds it (a gap is a gap of the mode's own making), moved to (x, y).
    GamePhysicsCCSprite* made(const std::string& name, float x, float y) {
        // Draws from the mode's own builder until both the name and the side match: asking for
        // wall_blank at a right-hand x skips spikes and left gaps. Rejected pieces stay in the
        // field, stacked above. With a sixth of the pieces for each spike, 200 draws make a miss
        // all but impossible, and callers still check for null.
        for (int i = 0; i < 200; ++i) {
            GamePhysicsCCSprite* s = field->createRandomSprite();
            if (s->getFrameName() != name + ".png" || (s->getPositionX() < 320) != (x < 320)) continue;
            s->setPositionFromSprite({x, y});
            return s;
        }
        return nullptr;
    }
};

TEST_F(WallTest, TheBallWaitsOnARandomSideAndTheWallsAreBuiltTwoScreensAhead) {
    std::set<bool> sides;
    // A new clock value for each of the 12 games changes the random side. After the loop, field is
    // the last of these games, and the checks below use it.
    for (int64_t game = 0; game < 12; ++game) {
        ASSERT_NE(start(1'700'000'000'000'000 + game * 123'457), nullptr);
        sides.insert(field->isBallOnLeft());
        EXPECT_EQ(field->getBall()->getPosition(),
                  Vec2(field->isBallOnLeft() ? WallGameContainer::kLeftX : WallGameContainer::kRightX, 300));
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides come up";

    EXPECT_EQ(h->tipText(), "TAP TO JUMP");
    EXPECT_EQ(field->getContainerBg()->getBody(), nullptr) << "the frame is only drawn";
    float lowest = 1e9f;
    for (GamePhysicsCCSprite* s : obstacles(field))
        lowest = std::min(lowest, s->getPositionY() - s->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(lowest, 800);
    EXPECT_GE(field->getNewest()->getPositionY(), 2272);
}

TEST_F(WallTest, TheCountdownHoldsThePromptForAStepAndPlayStartsHalfASecondAfterGo) {
    ASSERT_NE(start(), nullptr);
    // The prompt fills the first 60 frames, so 2 comes at 120 and GO at 240. Play follows 30
    // frames later.
    const harness::CountdownFrames first = harness::watchCountdown(*h, 300);
    EXPECT_EQ(first.two, 120) << "the first 1 s step only counts";
    EXPECT_EQ(first.one, 180);
    EXPECT_EQ(first.go, 240);
    EXPECT_EQ(first.playing, 270);
    EXPECT_EQ(first.hidden, 270);
    EXPECT_EQ(first.firstScroll, 271) << "the first scroll is the next frame";

    clearWalls();
    // The ball may be on either side, so a spike goes on both and the run ends whichever it is.
    ASSERT_NE(put("wall_spike_l", WallGameContainer::kLeftSpikeX, 300), nullptr);
    ASSERT_NE(put("wall_spike_r", WallGameContainer::kRightSpikeX, 300), nullptr);
    h->step(2);
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    // Four steps of 48 frames bring GO to 192, and the half second after it is not shortened: 192
    // + 30 = 222.
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 260);
    EXPECT_EQ(retry.two, 96) << "0.8 s steps after a retry";
    EXPECT_EQ(retry.one, 144);
    EXPECT_EQ(retry.go, 192);
    EXPECT_EQ(retry.playing, 222);
}

TEST_F(WallTest, ATapJumpsAcrossInAMomentAndATapInMidJumpIsRefused) {
    ASSERT_NE(start(), nullptr);
    const bool left = field->isBallOnLeft();
    harness::tap(*h, kTapAt);  // during the countdown: refused
    EXPECT_EQ(field->isBallOnLeft(), left);
    h->runSeconds(4.55f);
    ASSERT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    clearWalls();

    h->touchBegin(kTapAt);
    h->step();
    EXPECT_TRUE(field->isJumping());
    EXPECT_NE(field->isBallOnLeft(), left) << "the side changes at once";
    h->touchEnd(kTapAt);
    // A second finger (id 1) touches one frame into the jump. Had it been accepted, the ball would
    // turn back, and the x and the side checked below would be those of the start.
    h->touchBegin(kTapAt, 1);  // still in the air
    h->step();
    h->touchEnd(kTapAt, 1);
    h->step(2);
    EXPECT_FALSE(field->isJumping());
    EXPECT_FLOAT_EQ(field->getBall()->getPositionX(),
                    left ? WallGameContainer::kRightX : WallGameContainer::kLeftX);
    EXPECT_NE(field->isBallOnLeft(), left);
}

TEST_F(WallTest, ASpikeOrAGapOnTheBallsSideEndsTheGameAndOnTheOtherSidePassesBy) {
    struct Case {
        const char* name;
        float x;
        bool ends;
    } cases[] = {{"wall_spike_l", WallGameContainer::kLeftSpikeX, true},
                 {"wall_blank", WallGameContainer::kLeftGapX, true},
                 {"wall_spike_r", WallGameContainer::kRightSpikeX, false},
                 {"wall_blank", WallGameContainer::kRightGapX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x));
        ASSERT_NE(startPlayingOnTheLeft(), nullptr);
        ASSERT_NE(made(c.name, c.x, 500), nullptr);
        // Half a second scrolls about 450 points, so a piece placed at 500 ends near 50, having
        // gone right past the ball at 300. The two right-hand cases thus survive a real pass and
        // not a piece that never arrived.
        h->runSeconds(0.5f);
        EXPECT_EQ(field->isGameOver(), c.ends);
        EXPECT_EQ(h->listener().count("onGameOver"), c.ends ? 1 : 0);
    }
}

TEST_F(WallTest, AJumpWhileASpikePassesEndsTheGameOnlyWhenItLandsOnTheSpike) {
    ASSERT_NE(startPlayingOnTheLeft(), nullptr);
    // The spike starts level with the ball on the far wall and sinks 15 points a frame. The step
    // before the tap shows that it does no harm from there, and a few frames later it is still low
    // enough to be landed on.
    GamePhysicsCCSprite* spike = put("wall_spike_r", WallGameContainer::kRightSpikeX, 300);
    ASSERT_NE(spike, nullptr);
    h->step();
    EXPECT_FALSE(field->isGameOver());
    harness::tap(*h, kTapAt);
    h->step(2);
    EXPECT_TRUE(field->isGameOver()) << "jumped onto the spike";
}

TEST_F(WallTest, TheDistanceScrolledIsTheScoreAndDrivesTheSpeedUpToFifteenHundred) {
    struct Case {
        float distance, speed;
    } cases[] = {{0, 900}, {25000, 1260}, {41000, 1490.4f}, {41700, 1500}, {200000, 1500}};
    // The speed is 900 plus 0.0144 for each point scrolled: 25000 gives 900 + 360 = 1260. The
    // limit of 1500 is reached at about 41667, so 41000 is still below it and 41700 is capped.
    for (const Case& c : cases)
        EXPECT_NEAR(WallGameContainer::speedFor(c.distance), c.speed, 0.05f) << c.distance;

    ASSERT_NE(startPlayingOnTheLeft(), nullptr);
    // Drops what was reported before the measured second. The listener's heights are the amounts
    // of single scrolls, so they are summed, and the sum has to agree with the field's own
    // distance. The margin of 20 leaves room for rounding and for the speed growing a little on
    // the way.
    h->listener().clear();
    const float before = field->getDistance();
    h->step(60);
    ASSERT_FALSE(field->isGameOver());
    int scrolled = 0;
    for (int d : h->listener().heights()) scrolled += d;
    EXPECT_NEAR(scrolled, 900, 20) << "900 points in the first second";
    EXPECT_NEAR(field->getDistance() - before, 900, 20);
}

TEST_F(WallTest, GapsNeverComeThreeInARowOnOneSideAndSpikesTakeASixthEach) {
    ASSERT_NE(start(), nullptr);
    std::vector<bool> gapSides;
    int left = 0, right = 0, gaps = 0;
    // Six hundred draws put about 100 of each spike and 400 gaps on the walls. The margins are
    // more than four standard deviations wide, so chance alone hardly ever breaks them.
    for (int i = 0; i < 600; ++i) {
        GamePhysicsCCSprite* s = field->createRandomSprite();
        ASSERT_NE(s, nullptr);
        if (s->getFrameName() == "wall_spike_l.png") ++left;
        if (s->getFrameName() == "wall_spike_r.png") ++right;
        if (s->getFrameName() == "wall_blank.png") {
            ++gaps;
            // Spikes are not recorded, so they do not interrupt a run: left gap, spike, left gap,
            // left gap still counts as three on one side.
            gapSides.push_back(s->getPositionX() < 320);
            EXPECT_EQ(s->getColor(), engine::Color3B(255, 255, 255));
        }
    }
    for (size_t i = 2; i < gapSides.size(); ++i)
        EXPECT_FALSE(gapSides[i] == gapSides[i - 1] && gapSides[i] == gapSides[i - 2]) << "gap " << i;
    EXPECT_NEAR(left, 100, 40);
    EXPECT_NEAR(right, 100, 40);
    EXPECT_NEAR(gaps, 400, 60);
}

TEST_F(WallTest, EachObstacleStands200To299PointsAboveTheLastAndOneIsAddedOnceTheNewestIsOnScreen) {
    ASSERT_NE(start(), nullptr);
    float fewest = 1e9f, most = -1e9f;
    for (int i = 0; i < 300; ++i) {
        GamePhysicsCCSprite* before = field->getNewest();
        GamePhysicsCCSprite* next = field->createRandomSprite();
        ASSERT_NE(next, nullptr);
        // Measured from the top edge of the last piece to the bottom edge of the next, so the
        // heights of the pieces do not matter. The bounds of 203 and 296 ask that the 300 draws
        // come close to both ends of the range.
        const float gap = (next->getPositionY() - next->getContentSize().height / 2) -
                          (before->getPositionY() + before->getContentSize().height / 2);
        fewest = std::min(fewest, gap);
        most = std::max(most, gap);
    }
    EXPECT_GE(fewest, 200);
    EXPECT_LT(fewest, 203);
    EXPECT_LE(most, 299);
    EXPECT_GT(most, 296);

    // A fresh game is needed, since the 300 pieces built above have carried the newest far out of
    // reach.
    ASSERT_NE(startPlayingOnTheLeft(), nullptr);
    struct Case {
        float afterScroll;  // the newest obstacle's y once this frame's 15 points are scrolled
        bool added;
    } cases[] = {{1139, false}, {1133, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterScroll);
        GamePhysicsCCSprite* newest = field->getNewest();
        // The frame scrolls before it looks at the newest piece, so the 15 points are added in
        // advance: 1148 becomes 1133 and a piece is added, while 1154 becomes 1139 and none is.
        // The first case adds nothing, so the second moves the same piece.
        newest->setPositionFromSprite({newest->getPositionX(), c.afterScroll + 15});
        h->step();
        EXPECT_EQ(field->getNewest() != newest, c.added);
    }
}

TEST_F(WallTest, SpikesTakeTheKillerColourOfTheStyleWhenBuiltAndDuringPlayAndTheGapsStayWhite) {
    struct Case {
        int style;
        engine::Color3B colour;  // the style's own colour
    } cases[] = {{0, {0, 0, 0}}, {1, {186, 239, 209}}, {11, {200, 40, 90}}};
    const engine::Color3B white(255, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The lambda stores the style and its colour through the harness, since the sprites take
        // their colour when they are built. The qualified name reaches the base version that
        // WallTest::start hides.
        ASSERT_NE(ModeFieldTest::start({},
                                       [&c](harness::ModeHarness& harness) {
                                           harness.storeInt(KEY_CURRENT_STYLE, c.style);
                                           harness.storeInt(KEY_CURRENT_COLOR_R, c.colour.r);
                                           harness.storeInt(KEY_CURRENT_COLOR_G, c.colour.g);
                                           harness.storeInt(KEY_CURRENT_COLOR_B, c.colour.b);
                                       }),
                  nullptr);
        const engine::Color3B killer = getKillerColor(c.colour);
        EXPECT_GE(contrastRatio(killer, white), 3.0);
        EXPECT_EQ(field->getContainerBg()->getColor(), killer);
        h->runSeconds(4.55f);
        ASSERT_TRUE(field->isPlaying());
        for (int i = 0; i < 12; ++i) field->createRandomSprite();  // built in play, as the refill does
        // The list holds pieces from the start of the game as well as the twelve just built, so
        // both ways of colouring them are checked.
        for (GamePhysicsCCSprite* s : obstacles(field))
            EXPECT_EQ(s->getColor(), s->getFrameName() == "wall_blank.png" ? white : killer)
                << s->getFrameName();
    }
}

// What the player sees on the mint style: a spike that came in during play stands out from the field.
TEST(WallPicture, ASpikeBuiltDuringPlayStandsOutThreeToOneOnTheMintStyle) {
    harness::ModeHarness h(harness::Options{harness::RendererKind::Offscreen, harness::Hosting::Auto});
    h.storeInt(KEY_CURRENT_STYLE, 1);
    auto* field = dynamic_cast<WallGameContainer*>(h.startMode(kMode));
    ASSERT_NE(field, nullptr);
    h.runSeconds(4.55f);
    ASSERT_TRUE(field->isPlaying());
    // Hides the other pieces so that none is drawn over the area measured below. The ball at y 300
    // is well clear of the spike at 700.
    for (GamePhysicsCCSprite* s : obstacles(field)) s->setVisible(false);
    GamePhysicsCCSprite* spike = nullptr;
    // Draws until a spike comes up, which takes three draws on average, as a third of the pieces
    // are spikes.
    while (!spike)
        if (GamePhysicsCCSprite* s = field->createRandomSprite(); s->getFrameName() != "wall_blank.png")
            spike = s;
    const float x =
        spike->getPositionX() < 320 ? WallGameContainer::kLeftSpikeX : WallGameContainer::kRightSpikeX;
    spike->setPositionFromSprite({x, 700});
    h.step();

    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    ASSERT_TRUE(h.renderer()->readPixels(rgba, w, ht));
    ASSERT_EQ(w, 640);
    const engine::Rect box = spike->getBoundingBox();
    int seen = 0, inked = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
        for (int px = std::max(16, int(box.getMinX())); px < std::min(624, int(box.getMaxX())); ++px) {
            const size_t i = (size_t(ht - 1 - y) * size_t(w) + size_t(px)) * 4;
            const engine::Color3B c(rgba[i], rgba[i + 1], rgba[i + 2]);
            // What is not pure white counts as ink, including the blended pixels along the spike's
            // edges. Those can be too pale for 3:1, which is why only more than half of the ink
            // has to reach it.
            if (c == engine::Color3B(255, 255, 255)) continue;
            ++inked;
            seen += contrastRatio(c, {255, 255, 255}) >= 3.0;
        }
    EXPECT_GT(inked, 200) << "the spike is drawn";
    EXPECT_GT(seen, inked / 2) << "most of it stands out 3:1 from the white field";
    // Set OS_WALL_SCREENSHOT to a file path to keep the picture; without it the test writes
    // nothing.
    if (const char* out = std::getenv("OS_WALL_SCREENSHOT")) {
        EXPECT_TRUE(h.saveScreenshot(out));
    }
}

// The walls-and-lanes base WALL shares no code with, seen through JUMP: the frame only walls the field.
TEST(WallLanes, ABallAgainstTheFramePlaysOnAndABlockOnItEndsTheRun) {
    harness::ModeHarness h;
    Container* field = h.startMode(12);
    ASSERT_NE(field, nullptr);
    h.runSeconds(3.7f);
    h.step(2);
    ASSERT_TRUE(field->isPlaying());
    harness::clearObstacles(field);
    GamePhysicsCCSprite* ball = field->getBall();
    ball->setPosition({12, 300});  // into the frame's left wall
    h.step(10);
    EXPECT_FALSE(field->isGameOver());
    // The block goes exactly where the ball already survived ten frames against the frame. That
    // the run now ends shows contacts were being noticed there, so the first half did not pass for
    // lack of any.
    auto block = GamePhysicsCCSprite::createWithType({12, 300}, "jump_1.png", "jump_1");
    ASSERT_NE(block, nullptr);
    block->addBodyToWorld(field->getWorld());
    field->addChild(block, 101);
    h.step(2);
    EXPECT_TRUE(field->isGameOver());
}

}  // namespace
