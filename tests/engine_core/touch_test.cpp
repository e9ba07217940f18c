// SPDX-License-Identifier: MIT
// Touch dispatch rules, layer registration and the other inputs layers ask for.
#include "engine/touch.h"

#include <functional>
#include <string>
#include <vector>

#include "stage.h"

using namespace engine;
using engine_test::StageTest;

namespace {

using Log = std::vector<std::string>;

// Appends one line per call to a log that the handlers of a test share, so a single comparison
// checks both who was called and in what order. Whether it claims a touch is fixed at construction
// and is the same for each touch.
class Probe : public TargetedTouchDelegate {
  public:
    Probe(Log* log, std::string name, bool claims) : mLog(log), mName(std::move(name)), mClaims(claims) {}
    bool touchBegan(Touch* t) override {
        mLog->push_back(mName + " began " + std::to_string(t->getId()));
        // Runs after the log line but before the answer goes back, so a hook can change
        // registrations while the dispatcher is still in the middle of this touch and does not yet
        // know about the claim.
        if (onBegan) onBegan();
        return mClaims;
    }
    void touchMoved(Touch* t) override { mLog->push_back(mName + " moved " + std::to_string(t->getId())); }
    void touchEnded(Touch* t) override { mLog->push_back(mName + " ended " + std::to_string(t->getId())); }
    void touchCancelled(Touch* t) override {
        mLog->push_back(mName + " cancelled " + std::to_string(t->getId()));
    }
    std::function<void()> onBegan;

  private:
    // Borrowed from the test and used without a null check, so the log must outlive the probe.
    Log* mLog;
    std::string mName;
    bool mClaims;
};

// Writes one line per call with the ids of all touches in it, which makes grouping visible: "crowd
// began 1 2" is one call with two touches, while two separate calls would leave two lines.
class Crowd : public StandardTouchDelegate {
  public:
    explicit Crowd(Log* log) : mLog(log) {}
    void touchesBegan(const std::vector<Touch*>& ts) override { note("began", ts); }
    void touchesMoved(const std::vector<Touch*>& ts) override { note("moved", ts); }
    void touchesEnded(const std::vector<Touch*>& ts) override { note("ended", ts); }

  private:
    void note(const char* what, const std::vector<Touch*>& ts) {
        std::string s = std::string("crowd ") + what;
        for (Touch* t : ts) s += " " + std::to_string(t->getId());
        mLog->push_back(s);
    }
    Log* mLog;
};

// Drives a dispatcher directly, without a director or scene, so the order of calls depends only on
// what the test registers. The fixed positions below do not matter, since the handlers log ids
// alone.
class TouchTest : public ::testing::Test {
  protected:
    void down(int id) { d.dispatch(TouchPhase::Began, {{id, {1, 1}}}); }
    void move(int id) { d.dispatch(TouchPhase::Moved, {{id, {2, 2}}}); }
    void up(int id) { d.dispatch(TouchPhase::Ended, {{id, {3, 3}}}); }
    TouchDispatcher d;
    Log log;
};

// Nobody claims, so each touch visits all three. At first b leads with -10, and c precedes a
// because both have 0 and c was added later. Moving a to -20 puts it ahead of b.
TEST_F(TouchTest, LowerPriorityFirstAndNewestFirstWithinAPriority) {
    Probe a(&log, "a", false), b(&log, "b", false), c(&log, "c", false);
    d.addTargetedDelegate(&a, 0, true);
    d.addTargetedDelegate(&b, -10, true);
    d.addTargetedDelegate(&c, 0, true);
    down(1);
    EXPECT_EQ(log, (Log{"b began 1", "c began 1", "a began 1"}));
    log.clear();
    d.setPriority(&a, -20);
    down(2);
    EXPECT_EQ(log, (Log{"a began 2", "b began 2", "c began 2"}));
}

// The order is watcher (-9), top (-5), low (5). The watcher claims but lets touch 1 travel on; top
// claims and swallows it, so low and crowd never hear of it. Moves and the end then go to the two
// claimers only.
TEST_F(TouchTest, SwallowingClaimHidesTheTouchAndItsMovesFromTheRest) {
    Probe low(&log, "low", true), top(&log, "top", true), watcher(&log, "watcher", true);
    Crowd crowd(&log);
    d.addTargetedDelegate(&low, 5, true);
    d.addTargetedDelegate(&top, -5, true);
    d.addTargetedDelegate(&watcher, -9, false);  // claims without swallowing
    d.addStandardDelegate(&crowd, 0);
    down(1);
    move(1);
    up(1);
    move(1);  // the finger is gone: ignored
    EXPECT_EQ(log, (Log{"watcher began 1", "top began 1", "watcher moved 1", "top moved 1", "watcher ended 1",
                        "top ended 1"}));
}

// The targeted handler is asked once per touch and declines both, so it gets no moves. The
// standard handler gets one call per dispatch, and the last one lists only finger 2 because finger
// 1 stays down.
TEST_F(TouchTest, StandardHandlersGetWhatNoSwallowerClaimedGroupedPerEvent) {
    Probe picky(&log, "picky", false);
    Crowd crowd(&log);
    d.addTargetedDelegate(&picky, 0, true);
    d.addStandardDelegate(&crowd, 0);
    d.dispatch(TouchPhase::Began, {{1, {0, 0}}, {2, {5, 5}}});
    d.dispatch(TouchPhase::Moved, {{1, {1, 0}}, {2, {6, 5}}});
    d.dispatch(TouchPhase::Ended, {{2, {6, 5}}});
    EXPECT_EQ(log,
              (Log{"picky began 1", "picky began 2", "crowd began 1 2", "crowd moved 1 2", "crowd ended 2"}));
}

TEST_F(TouchTest, HandlersRemovedDuringDispatchGetNoFurtherCalls) {
    Probe first(&log, "first", true), second(&log, "second", false), later(&log, "later", false);
    d.addTargetedDelegate(&later, 10, true);
    d.addTargetedDelegate(&second, 5, true);
    d.addTargetedDelegate(&first, 0, false);
    // Runs inside first's own touchBegan, before second (5) and later (10) have had their turn.
    // The claim it then returns must not bring it the move or the end.
    first.onBegan = [&] {
        d.removeDelegate(&later);
        d.removeDelegate(&first);  // removes itself while claiming
    };
    down(1);
    move(1);
    up(1);
    EXPECT_EQ(log, (Log{"first began 1", "second began 1"}));
    EXPECT_FALSE(d.hasDelegate(&first));
}

// The dialog unregisters inside touchBegan and then returns true. Touch 1 must still count as
// swallowed, or below would react to the tap that closed the dialog. Touch 2 finds no dialog and
// reaches below.
TEST_F(TouchTest, ASwallowerThatClosesOnTheTouchItClaimsStillHidesIt) {
    Probe dialog(&log, "dialog", true), below(&log, "below", true);
    d.addTargetedDelegate(&below, 10, true);
    d.addTargetedDelegate(&dialog, 0, true);
    dialog.onBegan = [&] { d.removeDelegate(&dialog); };
    down(1);
    up(1);
    down(2);
    EXPECT_EQ(log, (Log{"dialog began 1", "below began 2"}));
}

TEST_F(TouchTest, HandlersAddedDuringDispatchJoinAtTheNextTouch) {
    Probe a(&log, "a", false), b(&log, "b", false);
    d.addTargetedDelegate(&a, 0, true);
    // The hook runs for each new touch, so this flag keeps b from being registered a second time
    // on touch 2.
    bool added = false;
    a.onBegan = [&] {
        if (!added) d.addTargetedDelegate(&b, -1, true);
        added = true;
    };
    down(1);
    down(2);
    EXPECT_EQ(log, (Log{"a began 1", "b began 2", "a began 2"}));
}

// Cancelling also forgets the fingers: the later move of touch 1 leaves no line in the log.
TEST_F(TouchTest, CancelAllEndsEveryFingerAtItsClaimer) {
    Probe a(&log, "a", true);
    d.addTargetedDelegate(&a, 0, true);
    down(1);
    down(2);
    d.cancelAll();
    move(1);
    EXPECT_EQ(log, (Log{"a began 1", "a began 2", "a cancelled 1", "a cancelled 2"}));
}

TEST_F(TouchTest, RemovalByTheOwningObjectsPointer) {
    struct Base {
        virtual ~Base() = default;
        int pad = 0;
    };
    // Base comes first and has its own data, so the delegate part of an Owner starts at a
    // different address from the Owner itself.
    struct Owner : Base, Probe {
        explicit Owner(Log* l) : Probe(l, "owner", true) {}
    };
    Owner o(&log);
    d.addTargetedDelegate(&o, 0, true);
    // Without this difference a plain comparison of addresses would find the handler, and the test
    // would prove nothing.
    ASSERT_NE(static_cast<void*>(&o), static_cast<void*>(static_cast<TargetedTouchDelegate*>(&o)));
    // The cast to void* stops the compiler from adjusting the pointer to the delegate part, so
    // removal has to work from the whole object's address.
    d.removeDelegate(static_cast<void*>(&o));
    EXPECT_FALSE(d.hasDelegate(&o));
}

// --- layers -----------------------------------------------------------------------------------------------

class TapLayer : public Layer {
  public:
    // The log and name are set before touches are enabled, because the handlers use mLog
    // unchecked.
    static Ptr<TapLayer> make(Log* log, const std::string& name, int priority) {
        Ptr<TapLayer> l(new TapLayer());
        l->init();
        l->mLog = log;
        l->mName = name;
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        return l;
    }
    bool touchBegan(Touch*) override {
        mLog->push_back(mName + " began");
        return true;
    }
    void touchEnded(Touch*) override { mLog->push_back(mName + " ended"); }
    void didAccelerate(const Acceleration& a) override {
        // std::to_string prints six decimals, so a tilt of 0.5 is logged as "0.500000".
        mLog->push_back(mName + " tilt " + std::to_string(a.x));
    }
    void keyBackClicked() override { mLog->push_back(mName + " back"); }

  private:
    Log* mLog = nullptr;
    std::string mName;
};

class LayerInputTest : public StageTest {
  protected:
    // Queues press and release together; both are delivered within the single frame that follows.
    void tap() {
        auto& d = Director::getInstance();
        d.queueTouches(TouchPhase::Began, {{1, {10, 10}}});
        d.queueTouches(TouchPhase::Ended, {{1, {10, 10}}});
        frames(1);
    }
    Log log;
};

// Both layers claim what they get, so only the one in front logs: dialog at -139 beats field at 0,
// then falls behind it at 10.
TEST_F(LayerInputTest, LayersTakeTouchesOnlyWhileRunningAndFollowPriorityChanges) {
    auto dialog = TapLayer::make(&log, "dialog", -139);
    auto field = TapLayer::make(&log, "field", 0);
    scene->addChild(field);
    tap();
    EXPECT_EQ(log, (Log{"field began", "field ended"}));

    log.clear();
    scene->addChild(dialog);
    tap();
    EXPECT_EQ(log, (Log{"dialog began", "dialog ended"}));

    log.clear();
    dialog->setTouchPriority(10);  // while registered
    tap();
    EXPECT_EQ(log, (Log{"field began", "field ended"}));

    log.clear();
    // The local pointer keeps the layer alive, so its silence comes from leaving the scene and not
    // from being destroyed.
    field->removeFromParent();
    tap();
    EXPECT_EQ(log, (Log{"dialog began", "dialog ended"}));

    log.clear();
    dialog->setVisible(false);  // hidden is the layer's own business
    dialog->setTouchEnabled(false);
    tap();
    EXPECT_TRUE(log.empty());
}

// Only asked meets both conditions: deaf is in the scene but never enabled the inputs, and
// offstage enabled them but was never added.
TEST_F(LayerInputTest, TiltAndBackKeyReachRunningLayersThatAskedAtTheNextStep) {
    auto asked = TapLayer::make(&log, "asked", 0);
    asked->setAccelerometerEnabled(true);
    asked->setKeypadEnabled(true);
    auto deaf = TapLayer::make(&log, "deaf", 0);
    auto offstage = TapLayer::make(&log, "offstage", 0);
    offstage->setAccelerometerEnabled(true);
    offstage->setKeypadEnabled(true);
    scene->addChild(asked);
    scene->addChild(deaf);

    auto& d = Director::getInstance();
    d.queueAcceleration({0.5, 0, -1, 0});
    d.queueBackKey();
    // Queueing alone must call nobody; the handlers run in the next frame, tilt before back key as
    // queued.
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (Log{"asked tilt 0.500000", "asked back"}));

    log.clear();
    asked->removeFromParent();
    d.queueBackKey();
    frames(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
