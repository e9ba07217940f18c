// SPDX-License-Identifier: MIT
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {
// An interval is over this close to its end, so 60 steps of 1/60 s finish a one-second action.
constexpr float kTimeSlack = 1e-4f;

// Unchecked downcast: the caller must know that the object really is a T. It is used on results of
// clone and reverse, whose static type is only Action.
template <class T>
Ptr<T> as(const Ptr<Action>& p) {
    return Ptr<T>(static_cast<T*>(p.get()));
}

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// Returns `to` itself at the end of the action, and rounds to the nearest byte before that: 0 to
// 255 at t = 0.5 is 127.5, stored as 128.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t >= 1) return to;
    float v = from + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// Saturates instead of wrapping: 200 with a delta of 100 is 250 at t = 0.5 and 255 at t = 1.
uint8_t addByte(uint8_t from, int16_t delta, float t) {
    float v = from + delta * t;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// Shared by the create functions of the interval actions. It returns null for a refused duration,
// so callers test the pointer before they set their own fields.
template <class T, class... Args>
Ptr<T> make(float duration, Args&&... args) {
    if (!(duration >= 0)) return nullptr;  // also refuses NaN
    Ptr<T> p(new T(std::forward<Args>(args)...));
    p->initWithDuration(duration);
    return p;
}

// Scale through setScale when both axes agree: subclasses may hook only that one.
void applyScale(Node* n, float sx, float sy) {
    if (sx == sy) {
        n->setScale(sx);
    } else {
        n->setScaleX(sx);
        n->setScaleY(sy);
    }
}
}  // namespace

// --- ActionInterval ---------------------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float d) {
    // The negated comparison is false for NaN too, and a refused duration leaves the action as it
    // was.
    if (!(d >= 0)) return false;
    mDuration = d;
    mElapsed = 0;
    mFirstTick = true;
    return true;
}

// Clears the clock so that one action object can be run again; Repeat and RepeatForever restart
// their inner action this way. Subclasses call this first and then record the target's current
// state.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mElapsed = 0;
    mFirstTick = true;
}

// With the slack a one-second action is over at 0.9999 s, and an action of zero duration counts as
// done even before its first step.
bool ActionInterval::isDone() const {
    return mElapsed >= mDuration - kTimeSlack;
}

// Turns frame time into the fraction 0 to 1 that update expects. mElapsed is not capped at the
// duration, because RepeatForever reads the surplus to start its next period.
void ActionInterval::step(float dt) {
    if (mFirstTick) {
        mFirstTick = false;
        mElapsed = 0;
    }
    mElapsed += dt;
    // A zero duration would divide by zero, so it goes straight to the end.
    float t = mDuration > 0 ? mElapsed / mDuration : 1;
    // Being done within the slack still sends exactly 1, the value on which the subclasses set
    // their exact end state.
    update(isDone() ? 1.0f : clamp01(t));
}

// --- MoveBy / MoveTo --------------------------------------------------------------------------------------

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto p = make<MoveBy>(duration);
    if (p) p->mDelta = delta;
    return p;
}

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Both start equal to the current position, so the first update sees no outside movement.
    mStart = mPrevious = t->getPosition();
}

// mPrevious is the position this action last set, so any difference from it was made elsewhere and
// shifts mStart. With start 0 and delta 100, the update at t = 0.5 sets 50; if other code then
// moves the node to 60, mStart becomes 10 and the move ends at 110.
void MoveBy::update(float t) {
    if (!mTarget) return;
    // Movement made by others since the last update is kept, so moves on one node add up.
    mStart += mTarget->getPosition() - mPrevious;
    Vec2 p = t >= 1 ? mStart + mDelta : mStart + mDelta * t;
    mTarget->setPosition(p);
    mPrevious = p;
}

Ptr<Action> MoveBy::clone() const {
    return MoveBy::create(mDuration, mDelta);
}
Ptr<Action> MoveBy::reverse() const {
    return MoveBy::create(mDuration, -mDelta);
}

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    auto p = make<MoveTo>(duration);
    if (p) p->mEnd = position;
    return p;
}

// The base call must come first, as it fills mStart, from which the delta is derived. mOrigin
// keeps the untouched start so that update can tell whether outside movement shifted mStart.
void MoveTo::startWithTarget(Node* t) {
    MoveBy::startWithTarget(t);
    mDelta = mEnd - mStart;
    mOrigin = mStart;
}

// mStart + (mEnd - mStart) can miss mEnd by a rounding error, so the last update sets mEnd itself.
// This is skipped when the node was also moved by others, since it would wipe out their share.
void MoveTo::update(float t) {
    MoveBy::update(t);
    if (t < 1 || !mTarget || !(mStart == mOrigin)) return;
    mTarget->setPosition(mEnd);
    mPrevious = mEnd;
}

Ptr<Action> MoveTo::clone() const {
    return MoveTo::create(mDuration, mEnd);
}
// The way back depends on where the node is at the start, which a new action cannot know, so there
// is no reverse. Containers that hold such an action return null from their own reverse as well.
Ptr<Action> MoveTo::reverse() const {
    return nullptr;
}

// --- rotation ---------------------------------------------------------------------------------------------

Ptr<RotateBy> RotateBy::create(float duration, float deltaDegrees) {
    auto p = make<RotateBy>(duration);
    if (p) p->mDelta = deltaDegrees;
    return p;
}

void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mStart = t->getRotation();
}

// Sets an absolute angle worked out from mStart, so unlike MoveBy it overwrites rotation applied
// by others while it runs.
void RotateBy::update(float t) {
    if (mTarget) mTarget->setRotation(t >= 1 ? mStart + mDelta : mStart + mDelta * t);
}

Ptr<Action> RotateBy::clone() const {
    return RotateBy::create(mDuration, mDelta);
}
Ptr<Action> RotateBy::reverse() const {
    return RotateBy::create(mDuration, -mDelta);
}

Ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    auto p = make<RotateTo>(duration);
    if (p) p->mEnd = degrees;
    return p;
}

// Picks the shorter way round. From 350 to 10 degrees the raw difference is -340, which becomes
// +20, so the node turns through 360 instead of going back almost a full circle.
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // fmod keeps the sign of its first argument, so mStart lies between -360 and 360, both
    // excluded.
    mStart = std::fmod(t->getRotation(), 360.0f);
    mDiff = std::fmod(mEnd - mStart, 360.0f);
    // After both corrections mDiff is within -180 to 180. A difference of exactly half a turn
    // keeps the direction it came with.
    if (mDiff > 180) mDiff -= 360;
    if (mDiff < -180) mDiff += 360;
}

void RotateTo::update(float t) {
    if (!mTarget) return;
    // Land on the angle asked for when the short way ends there; otherwise on its equivalent.
    float end = mStart + mDiff;
    // Continuing the example, the sum is 370 while 10 was asked for. Their difference is a full
    // turn, so the last update stores 10. The tolerance absorbs rounding from the fmod steps.
    if (std::fabs(std::remainder(end - mEnd, 360.0f)) < 1e-3f) end = mEnd;
    mTarget->setRotation(t >= 1 ? end : mStart + mDiff * t);
}

Ptr<Action> RotateTo::clone() const {
    return RotateTo::create(mDuration, mEnd);
}
Ptr<Action> RotateTo::reverse() const {
    return nullptr;
}

// --- scale ------------------------------------------------------------------------------------------------

Ptr<ScaleTo> ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

Ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    auto p = make<ScaleTo>(duration);
    if (!p) return nullptr;
    p->mEndX = sx;
    p->mEndY = sy;
    return p;
}

// The start scale is read here and not in create, so the action begins from whatever scale the
// node has when its turn comes.
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mStartX = t->getScaleX();
    mStartY = t->getScaleY();
    mDeltaX = mEndX - mStartX;
    mDeltaY = mEndY - mStartY;
}

void ScaleTo::update(float t) {
    if (!mTarget) return;
    if (t >= 1) {
        // Uses the stored end values directly, as start plus delta could be off by rounding.
        applyScale(mTarget, mEndX, mEndY);
        return;
    }
    applyScale(mTarget, mStartX + mDeltaX * t, mStartY + mDeltaY * t);
}

Ptr<Action> ScaleTo::clone() const {
    return ScaleTo::create(mDuration, mEndX, mEndY);
}
Ptr<Action> ScaleTo::reverse() const {
    return nullptr;
}

Ptr<ScaleBy> ScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}

Ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    auto p = make<ScaleBy>(duration);
    if (!p) return nullptr;
    p->mFactorX = sx;
    p->mFactorY = sy;
    return p;
}

// Turns the factors into an absolute end for the current scale: scale 2 with factor 1.5 gives end
// 3 and delta 1. Each start reads the scale anew, so repeated runs multiply up.
void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mStartX = t->getScaleX();
    mStartY = t->getScaleY();
    mEndX = mStartX * mFactorX;
    mEndY = mStartY * mFactorY;
    mDeltaX = mEndX - mStartX;
    mDeltaY = mEndY - mStartY;
}

Ptr<Action> ScaleBy::clone() const {
    return ScaleBy::create(mDuration, mFactorX, mFactorY);
}
Ptr<Action> ScaleBy::reverse() const {
    // A factor of 0 has no reciprocal, so that scaling cannot be undone.
    if (mFactorX == 0 || mFactorY == 0) return nullptr;
    return ScaleBy::create(mDuration, 1 / mFactorX, 1 / mFactorY);
}

// --- opacity and colour -----------------------------------------------------------------------------------

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto p = make<FadeTo>(duration);
    if (p) p->mTo = opacity;
    return p;
}

// Keeps the opacity found at the start, because each update blends from this fixed value and not
// from the last rounded one.
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mFrom = t->getOpacity();
}

void FadeTo::update(float t) {
    if (mTarget) mTarget->setOpacity(lerpByte(mFrom, mTo, t));
}

Ptr<Action> FadeTo::clone() const {
    return FadeTo::create(mDuration, mTo);
}
Ptr<Action> FadeTo::reverse() const {
    return nullptr;
}

Ptr<FadeIn> FadeIn::create(float duration) {
    auto p = make<FadeIn>(duration);
    if (p) p->mTo = 255;
    return p;
}
Ptr<Action> FadeIn::clone() const {
    return FadeIn::create(mDuration);
}
// The counterpart fades to 0 and does not return to the opacity the node had before the fade.
// FadeOut::reverse likewise goes to 255.
Ptr<Action> FadeIn::reverse() const {
    return FadeOut::create(mDuration);
}

Ptr<FadeOut> FadeOut::create(float duration) {
    auto p = make<FadeOut>(duration);
    if (p) p->mTo = 0;
    return p;
}
Ptr<Action> FadeOut::clone() const {
    return FadeOut::create(mDuration);
}
Ptr<Action> FadeOut::reverse() const {
    return FadeIn::create(mDuration);
}

Ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto p = make<TintTo>(duration);
    if (p) p->mTo = Color3B(r, g, b);
    return p;
}

void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mFrom = t->getColor();
}

void TintTo::update(float t) {
    if (!mTarget) return;
    mTarget->setColor(
        Color3B(lerpByte(mFrom.r, mTo.r, t), lerpByte(mFrom.g, mTo.g, t), lerpByte(mFrom.b, mTo.b, t)));
}

Ptr<Action> TintTo::clone() const {
    return TintTo::create(mDuration, mTo.r, mTo.g, mTo.b);
}
Ptr<Action> TintTo::reverse() const {
    return nullptr;
}

Ptr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto p = make<TintBy>(duration);
    if (!p) return nullptr;
    p->mDR = dr;
    p->mDG = dg;
    p->mDB = db;
    return p;
}

void TintBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mFrom = t->getColor();
}

// Computed from mFrom on every update, so rounding and clamping do not build up from frame to
// frame.
void TintBy::update(float t) {
    if (!mTarget) return;
    mTarget->setColor(Color3B(addByte(mFrom.r, mDR, t), addByte(mFrom.g, mDG, t), addByte(mFrom.b, mDB, t)));
}

Ptr<Action> TintBy::clone() const {
    return TintBy::create(mDuration, mDR, mDG, mDB);
}
// Restores the colour only if no channel was clamped: 200 plus 100 stops at 255, and the reverse
// then ends at 155.
Ptr<Action> TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return TintBy::create(mDuration, static_cast<int16_t>(-mDR), static_cast<int16_t>(-mDG),
                          static_cast<int16_t>(-mDB));
}

// --- jumps ------------------------------------------------------------------------------------------------

Ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps) {
    auto p = make<JumpBy>(duration);
    if (!p) return nullptr;
    p->mDelta = delta;
    p->mHeight = height;
    p->mJumps = jumps;
    return p;
}

void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mStart = mPrevious = t->getPosition();
}

// Outside movement is folded into mStart as in MoveBy, so a jump and a move on the same node add
// up.
void JumpBy::update(float t) {
    if (!mTarget) return;
    mStart += mTarget->getPosition() - mPrevious;
    Vec2 p;
    // Handled apart so that the jump ends exactly on mStart + mDelta, with no hop height left
    // over.
    if (t >= 1) {
        p = mStart + mDelta;
    } else {
        // Each hop is a parabola that touches the straight path at its ends.
        float frac = std::fmod(t * mJumps, 1.0f);
        // 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in the middle. With height 50 and
        // 2 jumps, t = 0.25 gives frac 0.5, so the node is 50 above the straight path. With 0
        // jumps frac stays 0 and the path is straight.
        float y = mHeight * 4 * frac * (1 - frac) + mDelta.y * t;
        p = mStart + Vec2{mDelta.x * t, y};
    }
    mTarget->setPosition(p);
    mPrevious = p;
}

Ptr<Action> JumpBy::clone() const {
    return JumpBy::create(mDuration, mDelta, mHeight, mJumps);
}
// Only the delta is negated. The height keeps its sign, so the hops on the way back still rise.
Ptr<Action> JumpBy::reverse() const {
    return JumpBy::create(mDuration, -mDelta, mHeight, mJumps);
}

Ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, unsigned jumps) {
    auto p = make<JumpTo>(duration);
    if (!p) return nullptr;
    p->mEnd = position;
    p->mHeight = height;
    p->mJumps = jumps;
    return p;
}

// JumpBy records mStart first; the delta and mOrigin are taken from it and serve update as they do
// in MoveTo.
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    mDelta = mEnd - mStart;
    mOrigin = mStart;
}

// Corrects the last position to mEnd, unless outside movement has shifted mStart away from
// mOrigin.
void JumpTo::update(float t) {
    JumpBy::update(t);
    if (t < 1 || !mTarget || !(mStart == mOrigin)) return;
    mTarget->setPosition(mEnd);
    mPrevious = mEnd;
}

Ptr<Action> JumpTo::clone() const {
    return JumpTo::create(mDuration, mEnd, mHeight, mJumps);
}
Ptr<Action> JumpTo::reverse() const {
    return nullptr;
}

// --- blink and delay --------------------------------------------------------------------------------------

Ptr<Blink> Blink::create(float duration, unsigned blinks) {
    // update divides by the number of blinks, so zero is refused.
    if (blinks == 0) return nullptr;
    auto p = make<Blink>(duration);
    if (p) p->mTimes = blinks;
    return p;
}

void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mOriginalVisible = t->isVisible();
}

// Each blink takes one slice of the duration, hidden in its first half and shown in its second.
// With 2 blinks the slice is 0.5: t = 0.1 hides the node, 0.3 shows it and 0.6 hides it again. The
// end restores the visibility found at the start, which may be hidden.
void Blink::update(float t) {
    if (!mTarget) return;
    if (t >= 1) {
        mTarget->setVisible(mOriginalVisible);
        return;
    }
    float slice = 1.0f / mTimes;
    mTarget->setVisible(std::fmod(t, slice) > slice / 2);
}

// Puts the visibility back before the base stop, so a blink cut short does not leave the node in
// its hidden phase.
void Blink::stop() {
    if (mTarget) mTarget->setVisible(mOriginalVisible);
    ActionInterval::stop();
}

Ptr<Action> Blink::clone() const {
    return Blink::create(mDuration, mTimes);
}
Ptr<Action> Blink::reverse() const {
    return clone();
}

// Has no effect on the node; it only takes up time, which makes the next action of a Sequence
// wait.
Ptr<DelayTime> DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}
Ptr<Action> DelayTime::clone() const {
    return DelayTime::create(mDuration);
}
Ptr<Action> DelayTime::reverse() const {
    return clone();
}

// --- instants ---------------------------------------------------------------------------------------------

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    Ptr<CallFunc> p(new CallFunc());
    p->mFn = std::move(fn);
    return p;
}
void CallFunc::execute() {
    auto fn = mFn;  // the callback may drop the last reference to this action
    if (fn) fn();
}
// The std::function is copied, so values captured by copy are separate in the clone, while
// captured references and pointers still reach the same objects.
Ptr<Action> CallFunc::clone() const {
    return CallFunc::create(mFn);
}
Ptr<Action> CallFunc::reverse() const {
    return clone();
}

Ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    Ptr<CallFuncN> p(new CallFuncN());
    p->mFn = std::move(fn);
    return p;
}
void CallFuncN::execute() {
    // Copied to a local for the same reason as in CallFunc: the callable must outlive the call
    // even if the action does not.
    auto fn = mFn;
    if (fn) fn(mTarget);
}
Ptr<Action> CallFuncN::clone() const {
    return CallFuncN::create(mFn);
}
Ptr<Action> CallFuncN::reverse() const {
    return clone();
}

Ptr<Show> Show::create() {
    return Ptr<Show>(new Show());
}
void Show::execute() {
    if (mTarget) mTarget->setVisible(true);
}
Ptr<Action> Show::clone() const {
    return Show::create();
}
Ptr<Action> Show::reverse() const {
    return Hide::create();
}

Ptr<Hide> Hide::create() {
    return Ptr<Hide>(new Hide());
}
void Hide::execute() {
    if (mTarget) mTarget->setVisible(false);
}
Ptr<Action> Hide::clone() const {
    return Hide::create();
}
Ptr<Action> Hide::reverse() const {
    return Show::create();
}

Ptr<Place> Place::create(Vec2 position) {
    Ptr<Place> p(new Place());
    p->mPosition = position;
    return p;
}
void Place::execute() {
    if (mTarget) mTarget->setPosition(mPosition);
}
Ptr<Action> Place::clone() const {
    return Place::create(mPosition);
}
// The earlier position is not recorded, so the reverse places the node at the same point again.
Ptr<Action> Place::reverse() const {
    return clone();
}

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    Ptr<RemoveSelf> p(new RemoveSelf());
    p->mCleanup = cleanup;
    return p;
}
void RemoveSelf::execute() {
    if (mTarget) mTarget->removeFromParent(mCleanup);
}
Ptr<Action> RemoveSelf::clone() const {
    return RemoveSelf::create(mCleanup);
}
// Removal has no opposite here, so a reversed sequence still removes the node, at the mirrored
// place in its order.
Ptr<Action> RemoveSelf::reverse() const {
    return clone();
}

// --- Sequence ---------------------------------------------------------------------------------------------

Ptr<Sequence> Sequence::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    for (auto& a : actions)
        if (!a) return nullptr;
    Ptr<Sequence> p(new Sequence());
    float total = 0;
    for (auto& a : actions) {
        total += a->getDuration();
        p->mEnds.push_back(total);
    }
    p->mActions = std::move(actions);
    p->initWithDuration(total);
    return p;
}

// mCurrent is the index of the action last started and mFinished the number completed, so an
// action is under way when the two are equal. None is started here: each one starts when its turn
// comes and reads the state its predecessor left.
void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mCurrent = -1;
    mFinished = 0;
}

void Sequence::stop() {
    // Stops only an action that was started and not finished. Between two actions mCurrent is
    // mFinished - 1, and before the first it is -1, so nothing is stopped twice or without a
    // start.
    if (mCurrent >= mFinished && mCurrent < static_cast<int>(mActions.size())) mActions[mCurrent]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!mTarget) return;
    const int n = static_cast<int>(mActions.size());
    const float time = t * mDuration;
    // Every action that ends by `time` is finished exactly (all of them at t = 1).
    int reach = 0;
    if (t >= 1) {
        reach = n;
    } else {
        while (reach < n && time >= mEnds[reach] - kTimeSlack) ++reach;
    }
    // A long frame can pass several actions, and each still gets its start, final update and stop,
    // in order. With ends 1, 1.5 and 3.5, a first update at time 1.6 completes two actions, then
    // starts the third at 0.1 / 2 = 0.05.
    while (mFinished < reach) {
        FiniteTimeAction* a = mActions[mFinished].get();
        // An action already running from an earlier frame must not be started again, as that would
        // make it read its start state anew.
        if (mCurrent != mFinished) {
            mCurrent = mFinished;
            a->startWithTarget(mTarget);
        }
        a->update(1);
        a->stop();
        ++mFinished;
        if (!mTarget) return;  // a callback stopped this sequence
    }
    if (mFinished >= n) return;
    FiniteTimeAction* a = mActions[mFinished].get();
    if (mCurrent != mFinished) {
        mCurrent = mFinished;
        a->startWithTarget(mTarget);
    }
    float begin = mFinished ? mEnds[mFinished - 1] : 0;
    float d = mEnds[mFinished] - begin;
    // Time within the slack of a boundary counts as on it, so the next action starts from its start.
    float into = time - begin;
    a->update(d > 0 ? (into <= kTimeSlack ? 0.0f : clamp01(into / d)) : 1);
}

Ptr<Action> Sequence::clone() const {
    std::vector<Ptr<FiniteTimeAction>> copies;
    // Each child is cloned as well, since actions hold running state and cannot be shared between
    // two sequences.
    for (auto& a : mActions) copies.push_back(as<FiniteTimeAction>(a->clone()));
    return Sequence::create(std::move(copies));
}

// Reverses both the order and each action. A single action without a reverse makes the whole
// result null, so callers must check it.
Ptr<Action> Sequence::reverse() const {
    std::vector<Ptr<FiniteTimeAction>> back;
    for (auto it = mActions.rbegin(); it != mActions.rend(); ++it) {
        Ptr<Action> r = (*it)->reverse();
        if (!r) return nullptr;
        back.push_back(as<FiniteTimeAction>(r));
    }
    return Sequence::create(std::move(back));
}

// --- Spawn ------------------------------------------------------------------------------------------------

Ptr<Spawn> Spawn::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    float longest = 0;
    for (auto& a : actions) {
        if (!a) return nullptr;
        longest = std::max(longest, a->getDuration());
    }
    Ptr<Spawn> p(new Spawn());
    p->mActions = std::move(actions);
    p->initWithDuration(longest);
    return p;
}

// All actions start before any of them is updated, so they all read the same initial state, unlike
// those of a Sequence.
void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mDone.assign(mActions.size(), false);
    for (auto& a : mActions) a->startWithTarget(t);
}

void Spawn::stop() {
    // Finished actions were already stopped in update. The size check covers a stop before the
    // first start, when mDone is still empty.
    for (size_t i = 0; i < mActions.size(); ++i)
        if (i >= mDone.size() || !mDone[i]) mActions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // The target is tested on every pass because a callback inside one action may stop this spawn,
    // and the rest must then not run.
    for (size_t i = 0; i < mActions.size() && mTarget; ++i) {
        if (mDone[i]) continue;
        FiniteTimeAction* a = mActions[i].get();
        float d = a->getDuration();
        float at = t * mDuration;
        // Converts the shared time into the action's own fraction. In a 2 s spawn a 0.5 s action
        // is at 0.2 / 0.5 = 0.4 when t = 0.1, and finishes at t = 0.25.
        float local = (t >= 1 || d <= 0 || at >= d - kTimeSlack) ? 1 : clamp01(at / d);
        if (local < 1) {
            a->update(local);
            continue;
        }
        // Marked before the final update: if that update leads to Spawn::stop, this action is
        // skipped there and stopped just once, below.
        mDone[i] = true;
        a->update(1);
        a->stop();
    }
}

Ptr<Action> Spawn::clone() const {
    std::vector<Ptr<FiniteTimeAction>> copies;
    for (auto& a : mActions) copies.push_back(as<FiniteTimeAction>(a->clone()));
    return Spawn::create(std::move(copies));
}

// Each action is reversed but all still start together, so a shorter one runs at the beginning of
// the reversed spawn, not at its end.
Ptr<Action> Spawn::reverse() const {
    std::vector<Ptr<FiniteTimeAction>> back;
    for (auto& a : mActions) {
        Ptr<Action> r = a->reverse();
        if (!r) return nullptr;
        back.push_back(as<FiniteTimeAction>(r));
    }
    return Spawn::create(std::move(back));
}

// --- Repeat / RepeatForever -------------------------------------------------------------------------------

Ptr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    Ptr<Repeat> p(new Repeat());
    p->mInner = action;
    p->mTimes = times;
    p->initWithDuration(action->getDuration() * times);
    return p;
}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mDone = 0;
    if (mTimes > 0) mInner->startWithTarget(t);
}

void Repeat::stop() {
    // While runs remain the inner action is started and open; after the last run update has
    // already stopped it.
    if (mDone < mTimes) mInner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!mTarget) return;
    // Progress is counted in runs: 3 times at t = 0.5 is 1.5, so one run is complete and the
    // second is half way. At the end it is set to mTimes, so rounding cannot lose the last run.
    const float progress = t >= 1 ? static_cast<float>(mTimes) : t * mTimes;
    const float d = mInner->getDuration();
    const float slack = d > 0 ? kTimeSlack / d : 0;  // in runs of the inner action
    // Completes every run that this frame passed, each with its own final update and stop.
    while (mDone < mTimes && progress >= mDone + 1 - slack) {
        mInner->update(1);
        mInner->stop();
        ++mDone;
        if (!mTarget) return;
        // The restart reads the node's current state, so a relative action such as MoveBy
        // continues from where the last run left it.
        if (mDone < mTimes) mInner->startWithTarget(mTarget);
    }
    if (mDone < mTimes) mInner->update(progress - mDone <= slack ? 0.0f : clamp01(progress - mDone));
}

// The run count can end the action too, which also covers zero times.
bool Repeat::isDone() const {
    return mDone >= mTimes || ActionInterval::isDone();
}

Ptr<Action> Repeat::clone() const {
    // The temporary that holds the clone lives until the end of the statement, so the raw pointer
    // stays valid while create stores it.
    return Repeat::create(as<FiniteTimeAction>(mInner->clone()).get(), mTimes);
}
Ptr<Action> Repeat::reverse() const {
    Ptr<Action> r = mInner->reverse();
    if (!r) return nullptr;
    return Repeat::create(as<FiniteTimeAction>(r).get(), mTimes);
}

// Needs an ActionInterval because step works with the elapsed time and duration of the inner
// action. It sets no duration of its own.
Ptr<RepeatForever> RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    Ptr<RepeatForever> p(new RepeatForever());
    p->mInner = action;
    return p;
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    mInner->startWithTarget(t);
}

void RepeatForever::stop() {
    mInner->stop();
    Action::stop();
}

// Drives the inner action through its step, so the inner clock does the timing. At most 64
// restarts happen in one call; time beyond that stays in the inner action's elapsed time and is
// worked off by the next step.
void RepeatForever::step(float dt) {
    if (!mTarget) return;
    mInner->step(dt);
    // A long frame may cover several periods; each restart begins where the last one ended.
    for (int guard = 0; guard < 64 && mTarget && mInner->isDone(); ++guard) {
        // With a 1 s period, 0.9 s elapsed and a 0.3 s frame, 0.2 s carries over into the next
        // run. The value can be slightly negative when the run ended within the slack, which keeps
        // the periods from drifting.
        float over = mInner->getElapsed() - mInner->getDuration();
        mInner->startWithTarget(mTarget);
        // An action of zero duration is done again at once, so the loop leaves here and it runs
        // once per frame.
        if (mInner->getDuration() <= 0) break;
        mInner->step(over);
    }
}

Ptr<Action> RepeatForever::clone() const {
    return RepeatForever::create(as<ActionInterval>(mInner->clone()).get());
}
Ptr<Action> RepeatForever::reverse() const {
    Ptr<Action> r = mInner->reverse();
    if (!r) return nullptr;
    return RepeatForever::create(as<ActionInterval>(r).get());
}

// --- Speed ------------------------------------------------------------------------------------------------

Ptr<Speed> Speed::create(Action* action, float speed) {
    if (!action) return nullptr;
    Ptr<Speed> p(new Speed());
    p->mInner = action;
    p->mSpeed = speed;
    return p;
}

void Speed::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    mInner->startWithTarget(t);
}

void Speed::stop() {
    mInner->stop();
    Action::stop();
}

// The inner action alone decides when it is over, as Speed keeps no clock.
bool Speed::isDone() const {
    return mInner->isDone();
}
// Scales the time passed on: at speed 2 a one-second action takes half a second, and at speed 0 it
// stands still.
void Speed::step(float dt) {
    if (mTarget) mInner->step(dt * mSpeed);
}

Ptr<Action> Speed::clone() const {
    return Speed::create(mInner->clone().get(), mSpeed);
}
// Reverses the inner action and keeps the speed factor, so the way back takes as long as the way
// there.
Ptr<Action> Speed::reverse() const {
    Ptr<Action> r = mInner->reverse();
    if (!r) return nullptr;
    return Speed::create(r.get(), mSpeed);
}

// --- easing -----------------------------------------------------------------------------------------------

Ptr<EaseIn> EaseIn::create(ActionInterval* action, float rate) {
    if (!action || !(rate > 0)) return nullptr;
    Ptr<EaseIn> p(new EaseIn());
    p->mInner = action;
    p->mRate = rate;
    p->initWithDuration(action->getDuration());
    return p;
}

// The inner action is started so that it records its start state, but it is then driven by update
// calls only and its own clock stays at 0.
void EaseIn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    mInner->startWithTarget(t);
}

void EaseIn::stop() {
    mInner->stop();
    ActionInterval::stop();
}

// Bends the fraction before passing it on: with rate 2, t = 0.5 becomes 0.25, a slow start. The
// end is passed as exactly 1 so that the inner action takes its end state.
void EaseIn::update(float t) {
    mInner->update(t >= 1 ? 1.0f : std::pow(t, mRate));
}

Ptr<Action> EaseIn::clone() const {
    return EaseIn::create(as<ActionInterval>(mInner->clone()).get(), mRate);
}
// Wraps the reversed inner action in the opposite curve, so a slow start becomes a slow finish.
// EaseOut::reverse does the converse.
Ptr<Action> EaseIn::reverse() const {
    Ptr<Action> r = mInner->reverse();
    if (!r) return nullptr;
    return EaseOut::create(as<ActionInterval>(r).get(), mRate);
}

Ptr<EaseOut> EaseOut::create(ActionInterval* action, float rate) {
    if (!action || !(rate > 0)) return nullptr;
    Ptr<EaseOut> p(new EaseOut());
    p->mInner = action;
    p->mRate = rate;
    p->initWithDuration(action->getDuration());
    return p;
}

// Uses the reciprocal exponent, so the motion is ahead early on: with rate 2, t = 0.25 becomes
// 0.5. A rate below 1 swaps the character of the two easings.
void EaseOut::update(float t) {
    mInner->update(t >= 1 ? 1.0f : std::pow(t, 1 / mRate));
}

Ptr<Action> EaseOut::clone() const {
    return EaseOut::create(as<ActionInterval>(mInner->clone()).get(), mRate);
}
Ptr<Action> EaseOut::reverse() const {
    Ptr<Action> r = mInner->reverse();
    if (!r) return nullptr;
    return EaseIn::create(as<ActionInterval>(r).get(), mRate);
}

}  // namespace engine
