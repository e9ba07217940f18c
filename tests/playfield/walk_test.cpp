// SPDX-License-Identifier: MIT
// The frame the base walks for every mode on bodies: pieces move by the mode's rule, the world steps, each
// contact goes to the hook for its pair of tags, what left the field goes, and refill() asks for more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe.h"

namespace {

using engine::Vec2;

// Checks the base's frame walk with WalkProbe, whose tick() calls walkFrame() with a step the test
// chooses. Its overrides write the later stages into a log, so a test can compare their order:
// afterContacts(), then the pieces that left, then refill(). WalkTest::start() builds a new
// harness, field and ball, so cases in a loop start afresh. Tag values appear as text in the log,
// where a lost coin reads "gone 8", so a change to kTagCoin must be made in those strings too.
constexpr int kTagWall = 7, kTagCoin = 8;

// Walks at a fixed step and records what the walk asked of it.
class WalkProbe : public ProbeContainer {
  public:
    static engine::Ptr<Container> create(const ModeRecord& record) {
        return makePlayfield<WalkProbe>(record);
    }
    using Container::beginPlay;
    using Container::ignoreMeeting;
    using Container::onMeeting;
    using Container::removePiece;
    using Container::walkFrame;
    using Meet = Container::Meet;
    using Container::kAnyTag;

    // Points that pieces come down in a frame. Tests of contacts set it to 0 so that pieces stay
    // on the ball.
    float step = 10;
    bool onlyNew = false;
    GamePhysicsCCSprite* endsFrameWhenMoved = nullptr;  // a game over in the moves
    std::vector<std::string> log;

    // A piece with a dynamic body, so it meets the still ball.
    GamePhysicsCCSprite* piece(Vec2 p, int tag) {
        GamePhysicsCCSprite* s = addPiece("line_3", p, tag);
        // Box2D makes no contact between two bodies when neither is dynamic.
        s->getBody()->SetType(b2_dynamicBody);
        return s;
    }

  protected:
    void tick(float dt) override {
        // Copied on each tick, so a test may set onlyNew after play has begun.
        mMeetsOnlyNew = onlyNew;
        walkFrame(dt, step);
    }
    void movePiece(GamePhysicsCCSprite* p, float dt, float s) override {
        // The game over comes before this piece's own move, which still runs; it is the rest of
        // the frame that must not follow.
        if (p == endsFrameWhenMoved) showGameOver(p);
        Container::movePiece(p, dt, s);
    }
    void afterContacts(float s) override { log.push_back("after " + std::to_string(int(s))); }
    void onPieceGone(GamePhysicsCCSprite* p) override {
        log.push_back("gone " + std::to_string(p->getTag()));
    }
    void refill() override { log.push_back("refill"); }
};

class WalkTest : public ::testing::Test {
  protected:
    WalkProbe* start() {
        h = std::make_unique<harness::ModeHarness>(
            harness::Options{harness::RendererKind::Null, harness::Hosting::Minimal});
        field = dynamic_cast<WalkProbe*>(h->startMode(0, WalkProbe::create));
        if (!field) return nullptr;
        ball = field->createBall({320, 300}, "ball_follow", 50);
        ball->setVisible(true);
        return field->beginPlay() ? field : nullptr;
    }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : field->log) n += e == entry;
        return n;
    }
    std::unique_ptr<harness::ModeHarness> h;
    WalkProbe* field = nullptr;
    GamePhysicsCCSprite* ball = nullptr;
};

TEST_F(WalkTest, PiecesComeDownByTheStepTheBallAndFrameStayAndWhatLeftGoesAfterTheContacts) {
    ASSERT_NE(start(), nullptr);
    GamePhysicsCCSprite* frame = field->createContainerBg();
    GamePhysicsCCSprite* high = field->piece({100, 900}, kTagWall);
    GamePhysicsCCSprite* low = field->piece({540, 0}, kTagCoin);
    // A step of 10 takes it from 5 above to 5 below minus its own height, so the first frame
    // already finds it gone.
    low->setPositionAndRotationFromSprite({540, 5 - low->getContentSize().height}, 0);  // out in one step
    // By default the ball ends the game on meeting anything, so its pair with the frame has to be
    // named harmless.
    field->ignoreMeeting(kTagBall, kTagContainerBg);
    field->log.clear();
    h->step();
    EXPECT_FLOAT_EQ(high->getPositionY(), 890);
    EXPECT_FLOAT_EQ(high->getBody()->GetPosition().y * PTM_RATIO, 890) << "the body comes with it";
    EXPECT_FLOAT_EQ(ball->getPositionY(), 300);
    EXPECT_FLOAT_EQ(frame->getPositionY(), 568);
    EXPECT_EQ(field->log, (std::vector<std::string>{"after 10", "gone 8", "refill"}));
    h->step(3);
    EXPECT_EQ(count("gone 8"), 1) << "a piece goes once";
    EXPECT_EQ(count("refill"), 4) << "refill is asked every frame";
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(WalkTest, EachPairOfTagsGoesToItsOwnHook) {
    // The flags choose what is laid over the base's rule that a ball meeting anything ends the
    // game. In the last case ignoreMeeting() with kAnyTag takes the place of that rule itself, so
    // the wall is harmless without being named.
    const struct {
        const char* what;
        bool ignoreWalls;
        bool exactHook;
        bool gameOver;
        bool replaceDefault = false;
    } cases[] = {
        {"a ball meeting anything ends the game", false, false, true},
        {"an ignored pair is harmless", true, false, false},
        {"the exact pair wins over the ball's wildcard", false, true, false},
        {"a second hook for a pair replaces the first", false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(start(), nullptr);
        field->step = 0;
        GamePhysicsCCSprite* wall = field->piece({320, 300}, kTagWall);
        if (c.ignoreWalls) field->ignoreMeeting(kTagWall, kTagBall);  // either order names the pair
        if (c.replaceDefault) field->ignoreMeeting(kTagBall, WalkProbe::kAnyTag);
        std::vector<std::pair<int, int>> met;
        // This hook returns Next and the game still goes on, which shows that the wildcard is not
        // run as well for the same pair.
        if (c.exactHook)
            field->onMeeting(kTagWall, kTagBall, [&](engine::Node* a, engine::Node* b) {
                met.emplace_back(a->getTag(), b->getTag());
                return WalkProbe::Meet::Next;
            });
        h->step(2);
        EXPECT_EQ(field->isGameOver(), c.gameOver);
        EXPECT_EQ(h->listener().count("onGameOver"), c.gameOver ? 1 : 0);
        if (c.exactHook) {
            ASSERT_FALSE(met.empty());
            EXPECT_EQ(met.front(), std::make_pair(kTagWall, int(kTagBall)))
                << "the hook's own tag comes first";
        }
        EXPECT_NE(wall->getBody(), nullptr);
    }
}

TEST_F(WalkTest, AStopEndsTheContactWalkAndOnlyNewMeetsEachPairOnce) {
    for (bool onlyNew : {false, true}) {
        SCOPED_TRACE(onlyNew);
        ASSERT_NE(start(), nullptr);
        field->step = 0;
        field->onlyNew = onlyNew;
        // Both coins lie on the ball, so two meetings a frame would make 10 in five frames. The
        // Stop ends the walk at the first, which gives 5, or a single one when onlyNew is set.
        field->piece({320, 300}, kTagCoin);
        field->piece({330, 300}, kTagCoin);
        int meetings = 0;
        field->onMeeting(kTagCoin, kTagBall, [&](engine::Node*, engine::Node*) {
            ++meetings;
            return WalkProbe::Meet::Stop;
        });
        h->step(5);
        EXPECT_EQ(meetings, onlyNew ? 1 : 5) << "a Stop leaves the second coin's pair for the next frame";
        EXPECT_FALSE(field->isGameOver());
    }
}

TEST_F(WalkTest, AGameOverInTheMovesEndsTheFrameThere) {
    ASSERT_NE(start(), nullptr);
    GamePhysicsCCSprite* first = field->piece({100, 900}, kTagWall);
    // Placed so that this frame would also cull it; otherwise an empty log would say nothing about
    // the culls being skipped.
    GamePhysicsCCSprite* low = field->piece({540, 0}, kTagCoin);
    low->setPositionAndRotationFromSprite({540, 5 - low->getContentSize().height}, 0);
    field->endsFrameWhenMoved = first;
    field->log.clear();
    h->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(field->log, std::vector<std::string>{}) << "no contacts, no culls, no refill after it";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(WalkTest, AHookMayRemovePiecesTheyGoAfterTheWalkOnce) {
    ASSERT_NE(start(), nullptr);
    field->step = 0;
    GamePhysicsCCSprite* coin = field->piece({320, 300}, kTagCoin);
    // Keeps the sprite alive after the field lets it go, so its body and parent can still be read
    // below.
    engine::Ptr<GamePhysicsCCSprite> held(coin);
    // The coin's tag is named first, so the hook receives the coin as its first node, and the cast
    // relies on that.
    field->onMeeting(kTagCoin, kTagBall, [&](engine::Node* a, engine::Node*) {
        auto* piece = static_cast<GamePhysicsCCSprite*>(a);
        // The removal waits until the walk is over: destroying a Box2D body destroys its contacts
        // too, and those are being walked. Asking twice must still lead to one onPieceGone().
        field->removePiece(piece);
        field->removePiece(piece);  // twice in one frame
        EXPECT_NE(piece->getBody(), nullptr) << "still there while the contacts are walked";
        return WalkProbe::Meet::Next;
    });
    h->step();
    EXPECT_EQ(held->getBody(), nullptr);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(count("gone 8"), 1);
    h->step(2);
    EXPECT_EQ(count("gone 8"), 1);
}

}  // namespace
