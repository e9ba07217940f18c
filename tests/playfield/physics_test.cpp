// SPDX-License-Identifier: MIT
// Bodied sprites, the points-to-metres scale and the contact collector, on a real Box2D world.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/log.h"
#include "harness/ModeHarness.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/MyContactListener.h"
#include "probe.h"

namespace {

using engine::Vec2;

// Puts bodied sprites into a real Box2D world and checks their scale, angles, contacts and
// removal. Sprites use points and clockwise degrees, bodies use metres and counterclockwise
// radians, and the sprite methods convert between the two. The tests call world->Step themselves,
// so new contacts are recorded only at those calls, whereas destroying a body ends its contacts at
// once. The lifetime test at the end makes its own world, because it has to delete it before the
// sprite goes.
class PhysicsTest : public StartedProbeTest {
  protected:
    void SetUp() override {
        StartedProbeTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this line is still
        // reached with a null field and has to check for it.
        if (field) world = field->getWorld();
    }
    const std::vector<MyContact>& contacts() const { return field->getContactListener()->getContacts(); }
    GamePhysicsCCSprite* dynamicBall(Vec2 p) {
        auto* ball = field->createBall(p, "ball_follow", 50);
        // Box2D makes contacts only for pairs with at least one dynamic body, and the pieces are
        // static, so the ball has to be the dynamic one.
        ball->getBody()->SetType(b2_dynamicBody);
        return ball;
    }
    b2World* world = nullptr;
};

TEST_F(PhysicsTest, BodyFollowsTheSpriteAt128PointsPerMetreWithAnglesFlipped) {
    auto sprite = GamePhysicsCCSprite::createWithType({320, 300}, "line_3.png", "line_3");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getBody(), nullptr) << "no body until one is added";
    // The rotation is set before the body exists, which shows that a new body takes over the
    // sprite's angle as well as its position.
    sprite->setRotation(90);
    sprite->addBodyToWorld(world);
    field->addChild(sprite);
    b2Body* body = sprite->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    // 320 / 128 = 2.5 and 300 / 128 = 2.34375.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 2.34375f);
    EXPECT_NEAR(body->GetAngle(), -std::numbers::pi / 2, 1e-6);
    EXPECT_NEAR(sprite->getRotationFromPhysics(), 90, 1e-3);
    EXPECT_EQ(nodeForBody(body), sprite.get());
    EXPECT_EQ(sprite->getUserData(), body);
    EXPECT_NE(body->GetFixtureList(), nullptr);

    sprite->setPositionFromSprite({64, 128});
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 1.0f);
    EXPECT_NEAR(body->GetAngle(), -std::numbers::pi / 2, 1e-6) << "position only";
    sprite->setRotationFromSprite(-45);
    EXPECT_NEAR(body->GetAngle(), std::numbers::pi / 4, 1e-6);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0.5f);
    // Only the body is moved here; the position in points is worked out from it, as 1 * 128 and 2
    // * 128.
    body->SetTransform({1, 2}, 0);
    EXPECT_EQ(sprite->getPositionFromPhysics(), Vec2(128, 256));
}

TEST_F(PhysicsTest, UnknownPicturesAndShapesFailSoftly) {
    EXPECT_EQ(GamePhysicsCCSprite::createWithType({0, 0}, "no_such_frame.png", "line_3"), nullptr);
    EXPECT_EQ(GamePhysicsCCSprite::createWithName({0, 0}, "no_such_file.png", "line_3"), nullptr);

    std::vector<std::string> warnings;
    // The sink writes to the local vector, so it has to be taken out again before the vector goes
    // out of scope.
    engine::setLogSink([&](engine::LogLevel, const std::string& m) { warnings.push_back(m); });
    auto sprite = GamePhysicsCCSprite::createWithType({100, 100}, "line_3.png", "no_such_shape");
    ASSERT_NE(sprite, nullptr);
    sprite->addBodyToWorld(world);
    engine::setLogSink(nullptr);
    ASSERT_NE(sprite->getBody(), nullptr);
    // The body is still made but carries no fixtures, so such a sprite can be moved and destroyed
    // but never touches anything.
    EXPECT_EQ(sprite->getBody()->GetFixtureList(), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    sprite->destroyBrick();
}

TEST_F(PhysicsTest, BoxesMeetOnlyCategoryOneFixtures) {
    auto box = [&](Vec2 p) {
        auto s = GamePhysicsCCSprite::createWithType(p, "line_3.png", "line_3");
        s->addBodyBoxToWorld(world);
        field->addChild(s);
        return s.get();
    };
    GamePhysicsCCSprite* a = box({320, 600});
    GamePhysicsCCSprite* b = box({330, 600});
    // Without a dynamic body the two overlapping boxes would not be paired at all, and the empty
    // contact list would say nothing about the filter.
    b->getBody()->SetType(b2_dynamicBody);
    const b2Filter filter = a->getBody()->GetFixtureList()->GetFilterData();
    // Box2D lets two fixtures meet only if each one's mask includes the other's category. For two
    // boxes 0x0001 & 0x0002 is 0, so they pass through each other.
    EXPECT_EQ(filter.categoryBits, 0x0002);
    EXPECT_EQ(filter.maskBits, 0x0001);
    world->Step(1.0f / 60, 8, 8);
    EXPECT_TRUE(contacts().empty()) << "two boxes never meet";

    // With the second box gone the ball can touch only the first, so exactly one contact is
    // expected.
    b->destroyBrick();
    dynamicBall({320, 600});
    world->Step(1.0f / 60, 8, 8);
    EXPECT_EQ(contacts().size(), 1u) << "a box and a category 1 outline do";
}

TEST_F(PhysicsTest, ContactRecordsKeepTheirOrderAndLeaveWhenTheContactEnds) {
    GamePhysicsCCSprite* ball = dynamicBall({320, 300});
    world->Step(1.0f / 60, 8, 8);
    ASSERT_TRUE(contacts().empty());

    GamePhysicsCCSprite* first = field->addPiece("line_3", {320, 300});
    // Stepping after each piece fixes the order in which the contacts begin; with both added
    // before one step, it would be up to Box2D.
    world->Step(1.0f / 60, 8, 8);
    GamePhysicsCCSprite* second = field->addPiece("line_3", {320, 310});
    world->Step(1.0f / 60, 8, 8);
    ASSERT_EQ(contacts().size(), 2u);
    // Which of the two fixtures comes first is Box2D's choice, so both sides are compared.
    auto bodyOf = [](const MyContact& c, const GamePhysicsCCSprite* s) {
        return c.fixtureA->GetBody() == s->getBody() || c.fixtureB->GetBody() == s->getBody();
    };
    EXPECT_TRUE(bodyOf(contacts()[0], first));
    EXPECT_TRUE(bodyOf(contacts()[1], second));
    EXPECT_EQ(field->findBallContact(), ball);

    // Destroying the body ends its contact straight away, without a step, so no record is left
    // pointing at a destroyed fixture.
    first->destroyBrick();  // ends its contact
    ASSERT_EQ(contacts().size(), 1u);
    EXPECT_TRUE(bodyOf(contacts()[0], second));

    ball->setPositionFromSprite({320, 1000});
    // The overlap may have given the dynamic ball some speed, so it is stopped as well as moved;
    // the next step then notices that the contact has ended.
    ball->getBody()->SetLinearVelocity({0, 0});
    world->Step(1.0f / 60, 8, 8);
    EXPECT_TRUE(contacts().empty());
    EXPECT_EQ(field->findBallContact(), nullptr);
}

TEST_F(PhysicsTest, TagContactNamesTheTaggedNodeOnEitherSideOfThePair) {
    GamePhysicsCCSprite* ball = dynamicBall({320, 300});
    GamePhysicsCCSprite* piece = field->addPiece("line_3", {320, 300}, 7);
    world->Step(1.0f / 60, 8, 8);
    ASSERT_EQ(contacts().size(), 1u);
    // Each of the two tags is looked up in turn, so the search must work for both sides of the one
    // contact and hand back the opposite node through the second argument.
    for (int tag : {7, static_cast<int>(kTagBall)}) {
        engine::Node* other = nullptr;
        engine::Node* found = field->findContactWithTag(tag, &other);
        EXPECT_EQ(found, tag == 7 ? static_cast<engine::Node*>(piece) : ball) << tag;
        EXPECT_EQ(other, tag == 7 ? static_cast<engine::Node*>(ball) : piece) << tag;
    }
    EXPECT_EQ(field->findContactWithTag(8), nullptr);
}

TEST_F(PhysicsTest, ScrollMovesThePiecesHoldsFramesAndBallsAndHandsBackWhatLeftTheBottom) {
    GamePhysicsCCSprite* frame = field->createContainerBg();
    GamePhysicsCCSprite* ball = field->createBall({320, 300}, "ball_follow", 50);
    GamePhysicsCCSprite* high = field->addPiece("line_3", {320, 700});
    GamePhysicsCCSprite* low = field->addPiece("line_3", {320, 10});
    ASSERT_TRUE(frame && ball && high && low);
    ball->setPosition({100, 300});  // a finger moved the sprite: its body follows without scrolling
    // With a height of h the low piece moves from 10 to -h - 10, so even its top edge, half a
    // height above, is below the screen. The high piece ends at 680 - h.
    const float step = low->getContentSize().height + 20;  // the low piece leaves, the high one stays
    std::vector<engine::Ptr<GamePhysicsCCSprite>> passed;
    field->scrollPieces(step, passed);

    EXPECT_EQ(frame->getPosition(), Vec2(320, 568));
    EXPECT_EQ(ball->getPositionFromPhysics(), Vec2(100, 300));
    EXPECT_EQ(high->getPositionFromPhysics(), Vec2(320, 700 - step));
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].get(), low);
    EXPECT_NE(low->getParent(), nullptr) << "the caller destroys what passed, after its contact walk";
}

TEST_F(PhysicsTest, DestroyBrickTakesBodyAndSpriteAway) {
    GamePhysicsCCSprite* piece = field->addPiece("line_3", {320, 700});
    // The counts are taken with the piece already in place, so each must drop by exactly one.
    const int bodies = world->GetBodyCount();
    const size_t children = field->getChildrenCount();
    piece->destroyBrick();
    EXPECT_EQ(world->GetBodyCount(), bodies - 1);
    EXPECT_EQ(field->getChildrenCount(), children - 1);
}

TEST(PhysicsSpriteLifetime, SpriteOutlivingItsWorldLeavesTheBodyAlone) {
    harness::ModeHarness h;  // content only
    // Made with new so that the test can end the world's life while the sprite still exists.
    auto* world = new b2World({0, 0});
    auto sprite = GamePhysicsCCSprite::createWithType({10, 10}, "line_3.png", "line_3");
    ASSERT_NE(sprite, nullptr);
    sprite->addBodyToWorld(world);
    delete world;      // takes the body
    sprite = nullptr;  // the sprite goes afterwards without touching it (ASan watches)
}

}  // namespace
