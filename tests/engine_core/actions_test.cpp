// SPDX-License-Identifier: MIT
// Action timing and composition: exact end states, boundaries, repetition, reversal and callbacks.
#include "engine/actions.h"

#include "stage.h"

using namespace engine;
using engine_test::StageTest;

namespace {

// Tests attach actions to nodes of the fixture's scene, advance time with frames() and then read
// the node's position, angle, colour or callback counts. A frame is 1/60 s unless a step is given,
// so 30 frames finish a 0.5 s action. End states are mostly compared with EXPECT_EQ, because an
// action must land on its target without rounding drift, while values read midway get a tolerance.
// Frame counts are therefore part of each expectation: changing a duration means recounting the
// frames that follow it.
class ActionsTest : public StageTest {};

TEST_F(ActionsTest, SequenceOfMoveAndRotateFinishesEachPartExactly) {
    Node* n = addNode();
    n->setPosition(10.3f, 20.7f);
    n->runAction(Sequence::create(MoveBy::create(0.5f, {100.1f, -3.3f}), RotateBy::create(0.5f, 90)));

    // 15 frames are 0.25 s, half of the move, so x has gained 50.05 of its 100.1 and the rotation
    // has not started.
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 10.3f + 50.05f, 1e-3);
    EXPECT_EQ(n->getRotation(), 0);
    frames(15);
    EXPECT_EQ(n->getPosition(), Vec2(10.3f, 20.7f) + Vec2(100.1f, -3.3f));  // bit-exact landing
    frames(15);
    EXPECT_NEAR(n->getRotation(), 45, 1e-3);
    frames(15);
    EXPECT_EQ(n->getRotation(), 90);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, OneLongStepCrossingABoundaryFinishesTheEarlierAction) {
    Node* n = addNode();
    n->runAction(Sequence::create(MoveBy::create(0.5f, {100, 0}), RotateBy::create(0.5f, 90)));
    // The single 0.7 s step spends 0.5 s on the move and hands the other 0.2 s to the rotation:
    // 0.2 / 0.5 x 90 = 36 degrees.
    frames(1, 0.7f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_NEAR(n->getRotation(), 36, 1e-3);
}

TEST_F(ActionsTest, RepeatForeverSwayReturnsToItsStartEveryPeriod) {
    Node* n = addNode();
    n->setPosition(100, 200);
    // The second move starts where the first one landed, so any error in a landing would add up
    // over the 20 periods and break the exact comparisons.
    auto sway = Sequence::create(MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {-40, 0}));
    n->runAction(RepeatForever::create(sway));
    for (int period = 1; period <= 20; ++period) {
        frames(30);
        EXPECT_EQ(n->getPosition(), Vec2(140, 200)) << "half period " << period;
        frames(30);
        EXPECT_EQ(n->getPosition(), Vec2(100, 200)) << "period " << period;
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeIntoTheNextPeriod) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(MoveBy::create(1, {60, 0})));
    frames(1, 1.25f);  // one period and a quarter
    EXPECT_NEAR(n->getPositionX(), 75, 1e-3);
    // Three quarter steps bring the total to 2 s, two whole periods of 60 points. Dropping the
    // leftover 0.25 s of the first step would leave x at 105.
    frames(3, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 120, 1e-3);
}

TEST_F(ActionsTest, ReverseUndoesByActionsInReverseOrder) {
    Node* n = addNode();
    n->setPosition(5, 5);
    // The tint takes red from 255 to 200, which stays in range, so adding 55 again restores it. A
    // tint that clamped could not be undone this way.
    auto forward = Sequence::create(MoveBy::create(0.5f, {30, 10}), RotateBy::create(0.5f, 45),
                                    ScaleBy::create(0.5f, 2), TintBy::create(0.5f, -55, 0, 0));
    auto back = forward->reverse();
    ASSERT_TRUE(back);
    n->runAction(Sequence::create(forward, back));
    // Four parts of 0.5 s forward and the same four back make 4 s, or 240 frames.
    frames(240);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 5, 1e-4);
    EXPECT_NEAR(n->getRotation(), 0, 1e-4);
    EXPECT_NEAR(n->getScale(), 1, 1e-5);
    EXPECT_EQ(n->getColor(), Color3B(255, 255, 255));

    // The reverse runs the last action first: right after the turn, only the tint was undone.
    Node* m = addNode();
    // Only the reverse runs here, without its forward half, so the turn goes from 0 to -45 in the
    // first 0.5 s.
    m->runAction(Sequence::create(MoveBy::create(0.5f, {30, 0}), RotateBy::create(0.5f, 45))->reverse());
    frames(30);
    EXPECT_EQ(m->getRotation(), -45);
    EXPECT_EQ(m->getPosition(), Vec2(0, 0));  // the move back has not begun

    // MoveTo knows its destination but not where it came from, so its reverse is null, and one
    // such part makes the reverse of a whole sequence null.
    EXPECT_FALSE(MoveTo::create(1, {1, 1})->reverse());
    EXPECT_FALSE(Sequence::create(MoveTo::create(1, {1, 1}), DelayTime::create(1))->reverse());
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart) {
    Node* n = addNode();
    auto spawn = Spawn::create(MoveBy::create(1, {60, 0}), RotateBy::create(0.5f, 90));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    n->runAction(spawn);
    // After 0.5 s the shorter rotation is complete while the move is halfway, at 30 of 60 points.
    frames(30);
    EXPECT_EQ(n->getRotation(), 90);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    frames(30);
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++calls; })), 4));
    // One round takes 15 frames, so the callbacks fall on frames 15, 30, 45 and 60. Frame 59 is
    // the last one before the fourth call.
    frames(59);
    EXPECT_EQ(calls, 3);
    frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->getPosition(), Vec2(40, 0));
    frames(30);
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionsTest, EndStatesAreExact) {
    struct Case {
        const char* name;
        Ptr<Action> action;
        std::function<void(Node*)> check;
    };
    // Every action here takes 0.3 s in effect, since Speed plays its 0.6 s move at double rate.
    // The expected values assume the start the loop sets, position (100, 100) and rotation 350,
    // plus white: TintBy gives 255 + 100, held at 255, and 255 - 300, held at 0. RotateTo must
    // report 10, not 370, after turning upwards through 360.
    Case cases[] = {
        {"MoveTo", MoveTo::create(0.3f, {0.1f, 0.7f}),
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.7f)); }},
        {"JumpBy", JumpBy::create(0.3f, {100.3f, 0}, 50, 3),
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 100) + Vec2(100.3f, 0)); }},
        {"JumpTo", JumpTo::create(0.3f, {3.3f, 4.4f}, 50, 2),
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3.3f, 4.4f)); }},
        {"ScaleTo", ScaleTo::create(0.3f, 1.7f, 0.3f),
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.7f);
             EXPECT_EQ(n->getScaleY(), 0.3f);
         }},
        {"FadeTo", FadeTo::create(0.3f, 77), [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"FadeOut", FadeOut::create(0.3f), [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", TintTo::create(0.3f, 1, 2, 3),
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(1, 2, 3)); }},
        {"TintBy clamps", TintBy::create(0.3f, 100, -300, 0),
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 255)); }},
        {"RotateTo short way", RotateTo::create(0.3f, 10), [](Node* n) { EXPECT_EQ(n->getRotation(), 10); }},
        {"Blink restores", Blink::create(0.3f, 3), [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Speed", Speed::create(MoveBy::create(0.6f, {10, 0}), 2),
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 100)); }},
        {"EaseIn", EaseIn::create(MoveBy::create(0.3f, {7.7f, 0}), 3),
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 100) + Vec2(7.7f, 0)); }},
        {"EaseOut", EaseOut::create(MoveBy::create(0.3f, {7.7f, 0}), 3),
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 100) + Vec2(7.7f, 0)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null action ends the whole test here, so the cases after it do not run.
        ASSERT_TRUE(c.action);
        Node* n = addNode();
        n->setPosition(100, 100);
        n->setRotation(350);
        n->runAction(c.action);
        frames(18);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        c.check(n);
    }
}

TEST_F(ActionsTest, InBetweenValuesFollowTheirCurves) {
    Node* n = addNode();
    n->setRotation(350);
    n->runAction(RotateTo::create(1, 10));
    Node* back = addNode();  // and the other way across 0
    back->setRotation(10);
    back->runAction(RotateTo::create(1, 350));
    Node* j = addNode();
    j->runAction(JumpBy::create(1, {100, 0}, 50, 2));
    Node* e = addNode();
    e->runAction(EaseIn::create(MoveBy::create(1, {100, 0}), 2));
    Node* b = addNode();
    b->runAction(Blink::create(1, 2));
    // At 0.25 s each of the two hops, 0.5 s long, is at its middle or not yet begun, so the first
    // is at full height. EaseIn with rate 2 squares the time: 0.25 x 0.25 = 0.0625 of the way.
    frames(15);
    EXPECT_NEAR(j->getPositionY(), 50, 1e-3);  // the top of the first hop
    EXPECT_NEAR(e->getPositionX(), 100 * 0.0625f, 1e-3);
    frames(15);
    EXPECT_NEAR(n->getRotation(), 360, 1e-3);   // +20 the short way, not -340
    EXPECT_NEAR(back->getRotation(), 0, 1e-3);  // -20 the short way, not +340
    EXPECT_NEAR(j->getPositionY(), 0, 1e-3);
    // Two blinks in 1 s last 0.5 s each. Frame 35 is 0.08 s into the second blink, in its hidden
    // part, and frame 48 is 0.3 s into it, when the node shows again.
    frames(5);
    EXPECT_FALSE(b->isVisible());
    frames(13);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(ActionsTest, ACallbackMayStopOrRemoveItsOwnTarget) {
    Node* stopper = addNode();
    stopper->runAction(Sequence::create(DelayTime::create(0.5f),
                                        CallFuncN::create([](Node* t) { t->stopAllActions(); }),
                                        MoveBy::create(0.5f, {50, 0})));
    // This Ptr keeps the node alive after RemoveSelf takes it out of the scene, so its parent and
    // action count can still be read below.
    Ptr<Node> removed = Node::create();
    scene->addChild(removed);
    removed->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(),
                                        CallFunc::create([] { ADD_FAILURE() << "ran after removal"; })));
    Node* other = addNode();
    // The raw pointer is used only while the endless spin is still running on the node; nothing
    // here keeps the action alive after it is stopped.
    Action* spin = other->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    other->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { other->stopAction(spin); })));

    frames(60);
    EXPECT_EQ(stopper->getPosition(), Vec2(0, 0));
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(removed->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // The spin turns 6 degrees a frame and is stopped after 0.1 s, at 36. A tolerance of 1 leaves
    // no room for one frame too many or too few.
    EXPECT_NEAR(other->getRotation(), 36, 1.0);
}

TEST_F(ActionsTest, DestroyedTargetTakesItsActionsAlong) {
    int runs = 0;
    {
        Ptr<Node> n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++runs; }))));
        // Seven frames are just under 0.12 s: long enough for one call at 0.1 s, too short for a
        // second at 0.2 s.
        frames(7);
        n->removeFromParent(false);  // no cleanup: only destruction drops the action
    }
    // Leaving the block released the last Ptr to the node. Had the action survived, these 0.5 s
    // would have raised the count.
    frames(30);
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionsTest, BadArgumentsGiveNull) {
    EXPECT_FALSE(MoveBy::create(-1, {1, 1}));
    EXPECT_FALSE(Blink::create(1, 0));
    // The failed MoveBy reaches Sequence as a null part, and the whole sequence becomes null
    // instead of running the delay alone.
    EXPECT_FALSE(Sequence::create(MoveBy::create(-1, {1, 1}), DelayTime::create(1)));
    EXPECT_FALSE(EaseIn::create(nullptr, 2));
}

TEST_F(ActionsTest, PausedParentKeepsItsChildrenMoving) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    parent->runAction(MoveBy::create(1, {60, 0}));
    child->runAction(MoveBy::create(1, {0, 60}));
    int parentTicks = 0, childTicks = 0;
    parent->schedule("tick", [&](float) { ++parentTicks; });
    child->schedule("tick", [&](float) { ++childTicks; });

    frames(30);
    // The pause applies to this node alone, to both its actions and its scheduled callbacks. The
    // child finishes its move during these 30 frames while the parent stays at x = 30.
    parent->pauseSchedulerAndActions();
    frames(30);
    EXPECT_NEAR(parent->getPositionX(), 30, 1e-3);
    EXPECT_EQ(child->getPosition(), Vec2(0, 60));
    EXPECT_EQ(parentTicks, 30);
    EXPECT_EQ(childTicks, 60);

    parent->resumeSchedulerAndActions();
    // Paused time does not count: the parent still has half its move left and needs exactly these
    // 30 frames to reach 60.
    frames(30);
    EXPECT_EQ(parent->getPosition(), Vec2(60, 0));
    EXPECT_EQ(parentTicks, 60);
}

}  // namespace
