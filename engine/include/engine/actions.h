// SPDX-License-Identifier: MIT
#pragma once
// Actions change a node over time. Interval actions end exactly on their target values.
#include <functional>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

// Gives a node its motion, fades, tints, visibility changes and callbacks as small
// reference-counted objects driven by a clock. A run goes startWithTarget, then step with the
// seconds passed until isDone, then stop; step turns time into progress and hands it to update,
// which does the work. Interval actions spread their effect over a duration, while instant ones
// fire once per start. Containers and easing wrappers are actions too and drive the ones they
// hold, so they nest. Running state lives in the action itself, so one object serves one node at a
// time and clone gives another its own.
class Node;

class Action : public Ref {
  public:
    // The value a tag has until setTag is called. setTag does not refuse it, so an action can be
    // put back to untagged.
    static constexpr int kInvalidTag = -1;
    // Keeps a bare pointer without taking a reference, so the node must outlive the run or stop
    // must come first. Overrides need to reach this base version, or getTarget stays null.
    virtual void startWithTarget(Node* target) { mTarget = target; }
    virtual void stop() { mTarget = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;   // advance by dt seconds
    virtual void update(float t) = 0;  // apply progress t in [0,1]
    // The result is typed as the base class, so a caller that wants to put the copy in a Sequence
    // or Spawn has to cast it back to FiniteTimeAction.
    virtual Ptr<Action> clone() const = 0;
    // May be null: actions that end on an absolute value do not know where they will start from,
    // so they have nothing to go back to. Check before using the result.
    virtual Ptr<Action> reverse() const = 0;
    Node* getTarget() const { return mTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

  protected:
    Node* mTarget = nullptr;  // not owned
    int mTag = kInvalidTag;
};

// What Sequence, Spawn and Repeat accept, because they need a duration to plan with. RepeatForever
// and Speed derive from Action directly and so have none to offer.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return mDuration; }
    // Stores the number unchecked and tells nobody: calling it on a Sequence leaves mEnds as it
    // was, so the parts keep their old timing.
    void setDuration(float d) { mDuration = d; }

  protected:
    float mDuration = 0;
};

// Holds the clock for the timed actions. None of the subclasses below overrides step; they supply
// update(t) and get their progress from here.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return mElapsed; }

  protected:
    float mElapsed = 0;
    bool mFirstTick = true;
};

// Its duration stays 0 unless set, so inside a Sequence it takes no time of its own.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return mDone; }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        // Rearms the action, so one held by a repeating container fires again in each round.
        mDone = false;
    }
    // The time passed does not matter: the first step after a start fires the action and makes
    // isDone true.
    void step(float) override { update(1); }
    void update(float) override {
        if (!mDone) {
            // Set before execute, so a callback that leads back into update does not fire a second
            // time. No member is touched after execute returns either, which matters when the
            // effect removes the node and with it, perhaps, this action.
            mDone = true;
            execute();
        }
    }

  protected:
    virtual void execute() = 0;
    bool mDone = false;
};

// Each class: static create(...) returning Ptr<T> (null on bad arguments such as a negative duration).
class MoveBy : public ActionInterval {
  public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    Vec2 mDelta, mStart, mPrevious;
};

// The distance depends on where the node stands at the start. Adding a float difference back to
// the origin can miss the end by a rounding error, hence the separate mEnd and update.
class MoveTo : public MoveBy {
  public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // null: an absolute move has no reverse
    void update(float t) override;         // ends exactly on the position asked for

  protected:
    Vec2 mEnd, mOrigin;
};

class RotateBy : public ActionInterval {
  public:
    static Ptr<RotateBy> create(float duration, float deltaDegrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    float mDelta = 0, mStart = 0;
};

// From 350 to 10 degrees it turns 20 degrees forward through 0, not 340 back.
class RotateTo : public ActionInterval {
  public:
    static Ptr<RotateTo> create(float duration, float degrees);  // takes the shorter way round
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // null

  protected:
    float mEnd = 0, mStart = 0, mDiff = 0;
};

class ScaleTo : public ActionInterval {
  public:
    static Ptr<ScaleTo> create(float duration, float s);
    static Ptr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // null

  protected:
    float mEndX = 1, mEndY = 1, mStartX = 1, mStartY = 1, mDeltaX = 0, mDeltaY = 0;
};

// The end is known only once the node's scale is: starting at 2 with factor 1.5 it ends at 3, and
// the reverse, factor 1/1.5, brings it back to 2.
class ScaleBy : public ScaleTo {
  public:
    static Ptr<ScaleBy> create(float duration, float s);
    static Ptr<ScaleBy> create(float duration, float sx, float sy);
    void startWithTarget(Node* t) override;  // ends at start * factor
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // factor 1/s

  protected:
    float mFactorX = 1, mFactorY = 1;
};

class FadeTo : public ActionInterval {
  public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // null

  protected:
    uint8_t mTo = 255, mFrom = 255;
};

// Inherits its start and update from FadeTo. Unlike FadeTo it can be reversed, since its opposite
// has a fixed end too.
class FadeIn : public FadeTo {  // to 255
  public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // FadeOut
};

class FadeOut : public FadeTo {  // to 0
  public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // FadeIn
};

class TintTo : public ActionInterval {
  public:
    static Ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // null

  protected:
    Color3B mTo, mFrom;
};

class TintBy : public ActionInterval {
  public:
    // Signed 16-bit changes, because a channel can move by anything from -255 to 255, which fits
    // neither int8_t nor uint8_t. Negative values darken.
    static Ptr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    int16_t mDR = 0, mDG = 0, mDB = 0;
    Color3B mFrom;
};

class JumpBy : public ActionInterval {
  public:
    static Ptr<JumpBy> create(float duration, Vec2 delta, float height, unsigned jumps);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    Vec2 mDelta, mStart, mPrevious;
    float mHeight = 0;
    unsigned mJumps = 1;
};

class JumpTo : public JumpBy {
  public:
    static Ptr<JumpTo> create(float duration, Vec2 position, float height, unsigned jumps);
    void startWithTarget(Node* t) override;
    void update(float t) override;  // lands exactly on the position asked for
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // null

  protected:
    Vec2 mEnd, mOrigin;
};

class Blink : public ActionInterval {
  public:
    static Ptr<Blink> create(float duration, unsigned blinks);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    // Needed because a run can be cut short while the node is in a hidden phase, which would
    // otherwise leave it invisible.
    void stop() override;  // restores the visibility the node had when the blink started
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    unsigned mTimes = 1;
    bool mOriginalVisible = true;
};

// Does nothing in update; the inherited clock alone makes it last, which is how it holds a gap
// open between two actions of a Sequence.
class DelayTime : public ActionInterval {
  public:
    static Ptr<DelayTime> create(float duration);
    void update(float) override {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

// The function runs once per start, not once per object: a repeated CallFunc calls it in every
// round.
class CallFunc : public ActionInstant {
  public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // a copy

  protected:
    void execute() override;
    std::function<void()> mFn;
};

class CallFuncN : public ActionInstant {  // the callback receives the target node
  public:
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    void execute() override;
    std::function<void(Node*)> mFn;
};

class Show : public ActionInstant {
  public:
    static Ptr<Show> create();
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // Hide
  protected:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Ptr<Hide> create();
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // Show
  protected:
    void execute() override;
};

class Place : public ActionInstant {
  public:
    static Ptr<Place> create(Vec2 position);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    void execute() override;
    Vec2 mPosition;
};

class RemoveSelf : public ActionInstant {
  public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    void execute() override;
    bool mCleanup = true;
};

// Runs its actions one after another; the total duration is the sum. A step that crosses a boundary
// finishes the earlier action exactly before the next one starts.
class Sequence : public ActionInterval {
  public:
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions);
    template <class... A>
    static Ptr<Sequence> create(A&&... actions) {
        // The braces keep the actions in the order written. The arguments are passed on as named
        // values, not forwarded, so the caller's pointers are not moved from. The call picks the
        // vector overload above, as a plain function wins over an equally good template; otherwise
        // this would call itself.
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // reversed actions in reverse order

  protected:
    std::vector<Ptr<FiniteTimeAction>> mActions;
    // One entry per action. Durations 1, 0 and 2 give 1, 1 and 3, so a step from 0.5 s to 1.5 s
    // finishes the first two and has the third at progress 0.25.
    std::vector<float> mEnds;  // cumulative end times
    int mCurrent = -1;         // the action started last
    // Kept apart from mCurrent because an action can be started and not yet finished, and because
    // time alone cannot tell whether an action of zero length has run.
    int mFinished = 0;         // how many actions have been finished with update(1)
};

// Runs its actions at once; the duration is the longest.
class Spawn : public ActionInterval {
  public:
    static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions);
    template <class... A>
    static Ptr<Spawn> create(A&&... actions) {
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* t) override;
    void stop() override;
    // Progress here is a share of the longest action. With parts of 1 s and 3 s, t = 1/6 is 0.5 s,
    // so the short part is at 0.5, and it is complete from t = 1/3 on.
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    std::vector<Ptr<FiniteTimeAction>> mActions;
    std::vector<bool> mDone;  // shorter actions finish early, once
};

// Takes instant actions as well as timed ones, and being an interval itself it can sit inside a
// Sequence, which RepeatForever cannot.
class Repeat : public ActionInterval {
  public:
    static Ptr<Repeat> create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    Ptr<FiniteTimeAction> mInner;
    // Here mDone counts rounds, unlike the flags of the same name in ActionInstant and Spawn.
    unsigned mTimes = 1, mDone = 0;
};

// Restarts its action whenever it ends, carrying over the extra time, so a period returns to its start.
class RepeatForever : public Action {
  public:
    static Ptr<RepeatForever> create(ActionInterval* action);
    void startWithTarget(Node* t) override;
    void stop() override;
    // Ends only when someone outside stops it, so nothing can be queued to follow it.
    bool isDone() const override { return false; }
    // With a period of 1 s, a step that reaches 1.05 s restarts the inner action and gives it the
    // remaining 0.05 s. Dropping that rest would make the loop drift later with every round.
    void step(float dt) override;
    void update(float) override {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

  protected:
    Ptr<ActionInterval> mInner;
};

// Changes the speed of another action (1 = unchanged).
class Speed : public Action {
  public:
    static Ptr<Speed> create(Action* action, float speed);
    void startWithTarget(Node* t) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    void update(float) override {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    // Only stores the factor, so it can be changed in the middle of a run without restarting the
    // inner action.
    void setSpeed(float s) { mSpeed = s; }
    float getSpeed() const { return mSpeed; }

  protected:
    Ptr<Action> mInner;
    float mSpeed = 1;
};

// Easing wrappers: rate is the exponent of the curve.
class EaseIn : public ActionInterval {
  public:
    static Ptr<EaseIn> create(ActionInterval* action, float rate);
    void startWithTarget(Node* t) override;
    void stop() override;
    // Bends the progress and passes it to the inner action's update. The wrapper's own clock does
    // the timing, so the inner action is not stepped.
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;  // EaseOut of the reversed action

  protected:
    Ptr<ActionInterval> mInner;
    float mRate = 2;
};

// Shares the inner action, the rate and the start and stop handling with EaseIn; only the curve in
// update differs.
class EaseOut : public EaseIn {
  public:
    static Ptr<EaseOut> create(ActionInterval* action, float rate);
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

}  // namespace engine
