// SPDX-License-Identifier: MIT
#pragma once
// Touches and the dispatcher: targeted single-touch handlers by priority, then multi-touch handlers.
#include <cstdint>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

// One finger. Locations are design points of the visible area in world space (origin bottom left, y up).
class Touch : public Ref {
  public:
    int getId() const { return mId; }
    Vec2 getLocation() const { return mLocation; }
    Vec2 getPreviousLocation() const { return mPrevious; }
    Vec2 getStartLocation() const { return mStart; }
    Vec2 getDelta() const { return mLocation - mPrevious; }

    // Used by the dispatcher and by tests that build touches by hand.
    void setTouchInfo(int id, Vec2 location);  // first call also sets the start and previous location

  private:
    int mId = 0;
    Vec2 mLocation, mPrevious, mStart;
    bool mStarted = false;
};

// A handler that sees touches one by one. Returning true from touchBegan claims the touch: the handler
// then receives that touch's moves, its end or cancel.
class TargetedTouchDelegate {
  public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* /*touch*/) {}
    virtual void touchEnded(Touch* /*touch*/) {}
    virtual void touchCancelled(Touch* /*touch*/) {}
};

// A handler that receives every touch no swallowing targeted handler claimed, grouped per event.
class StandardTouchDelegate {
  public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const std::vector<Touch*>& /*touches*/) {}
    virtual void touchesMoved(const std::vector<Touch*>& /*touches*/) {}
    virtual void touchesEnded(const std::vector<Touch*>& /*touches*/) {}
    virtual void touchesCancelled(const std::vector<Touch*>& /*touches*/) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
  public:
    // Lower priority numbers are asked first; for equal priority the most recently added goes first.
    // A swallowing handler that claims a touch hides it from every later handler.
    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* d, int priority);
    // Safe during dispatch: a removed handler gets no further calls, an added one joins the next touch.
    void removeDelegate(void* delegate);
    void removeAllDelegates();
    void setPriority(void* delegate, int priority);
    bool hasDelegate(void* delegate) const;

    // One event for a set of fingers (locations in design points). Unknown ids on move/end are ignored.
    void dispatch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    // Cancels every finger that is down (the app went to the background).
    void cancelAll();

    void setDispatchEvents(bool on) { mEnabled = on; }

    struct Impl;
    TouchDispatcher();
    ~TouchDispatcher();

  private:
    Impl* mImpl;
    bool mEnabled = true;
};

struct Acceleration {
    double x = 0, y = 0, z = 0;  // in g
    double timestamp = 0;
};

}  // namespace engine
