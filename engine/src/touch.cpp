// SPDX-License-Identifier: MIT
#include "engine/touch.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace engine {

// Turns raw finger positions into touch objects and delivers them to registered delegates in
// priority order. An event first looks up or creates a touch for each finger id, then offers the
// batch to the targeted handlers, which claim touches one by one when they begin. Touches that no
// swallowing handler took go on together to the standard handlers. Delegates may be added or
// removed from inside a callback, because each pass walks a snapshot of its handler list and skips
// entries flagged as removed.
void Touch::setTouchInfo(int id, Vec2 location) {
    mId = id;
    // The first call sets all three points, so a new touch has no movement. With x positions 10,
    // 14, 20 the start stays 10, the previous is 14 and the location 20.
    if (!mStarted) {
        mStarted = true;
        mStart = mPrevious = mLocation = location;
        return;
    }
    mPrevious = mLocation;
    mLocation = location;
}

namespace {

struct Handler {
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    void* self = nullptr;      // the delegate pointer as registered
    void* identity = nullptr;  // the most-derived object, so removal by `this` of any class works
    Ref* ref = nullptr;        // held during a call when the delegate is reference counted
    int priority = 0;
    uint64_t arrival = 0;
    bool swallows = false;
    bool removed = false;
    // Ids of touches this handler accepted at Began; later phases reach a targeted handler only
    // for ids in here.
    std::set<int> claimed;

    bool matches(const void* p) const { return p && (p == self || p == identity); }
};

using HandlerPtr = std::shared_ptr<Handler>;

// Keeps a reference-counted delegate alive while it handles a call that may remove it from the scene.
class CallGuard {
  public:
    // A count of zero is left alone, since a retain and release pair would take it to 1 and back
    // to 0 during the call.
    explicit CallGuard(Ref* r) : mRef(r && r->getReferenceCount() > 0 ? r : nullptr) {
        if (mRef) mRef->retain();
    }
    ~CallGuard() {
        if (mRef) mRef->release();
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

  private:
    Ref* mRef;
};

}  // namespace

struct TouchDispatcher::Impl {
    std::vector<HandlerPtr> targeted, standard;  // both kept in call order
    std::map<int, Ptr<Touch>> touches;
    uint64_t nextArrival = 1;

    // Lower priority values go first. If A (priority 0), B (priority 0) and C (priority -1) are
    // added in that order, the call order is C, B, A.
    static void sortHandlers(std::vector<HandlerPtr>& v) {
        std::stable_sort(v.begin(), v.end(), [](const HandlerPtr& a, const HandlerPtr& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->arrival > b->arrival;  // the most recently added goes first
        });
    }

    void add(std::vector<HandlerPtr>& list, HandlerPtr h) {
        h->arrival = nextArrival++;
        list.push_back(std::move(h));
        sortHandlers(list);
    }

    // Walks handlers separately for each touch, so one touch can be swallowed while another in the
    // same batch falls through to `rest`.
    void dispatchTargeted(TouchPhase phase, const std::vector<Touch*>& batch, std::vector<Touch*>& rest) {
        std::vector<HandlerPtr> snapshot = targeted;
        for (Touch* touch : batch) {
            bool swallowed = false;
            for (const HandlerPtr& h : snapshot) {
                if (h->removed) continue;
                const int id = touch->getId();
                if (phase == TouchPhase::Began) {
                    bool claim;
                    {
                        // The scope ends the hold right after the call. The code below touches
                        // only the Handler, which the snapshot keeps alive even if the delegate is
                        // gone.
                        CallGuard guard(h->ref);
                        claim = h->targeted->touchBegan(touch);
                    }
                    if (!claim) continue;
                    // A handler that closes itself on the touch it claims still swallows that touch,
                    // or the tap would land on whatever lies beneath.
                    if (!h->removed) h->claimed.insert(id);
                } else {
                    if (!h->claimed.count(id)) continue;
                    // Dropped before the callback, so a nested event raised inside it no longer
                    // finds this touch claimed here.
                    if (phase != TouchPhase::Moved) h->claimed.erase(id);
                    CallGuard guard(h->ref);
                    if (phase == TouchPhase::Moved) h->targeted->touchMoved(touch);
                    if (phase == TouchPhase::Ended) h->targeted->touchEnded(touch);
                    if (phase == TouchPhase::Cancelled) h->targeted->touchCancelled(touch);
                }
                // Reached only by a handler that claimed this touch, so a swallowing handler that
                // declined it at Began blocks none of its later phases.
                if (h->swallows) {
                    swallowed = true;
                    break;
                }
            }
            if (!swallowed) rest.push_back(touch);
        }
    }

    void dispatchStandard(TouchPhase phase, const std::vector<Touch*>& rest) {
        if (rest.empty()) return;
        // Taken after the targeted pass, so a standard delegate added by a targeted callback
        // already receives this event, while one added during the loop below does not.
        std::vector<HandlerPtr> snapshot = standard;
        for (const HandlerPtr& h : snapshot) {
            if (h->removed) continue;
            CallGuard guard(h->ref);
            switch (phase) {
                case TouchPhase::Began:
                    h->standard->touchesBegan(rest);
                    break;
                case TouchPhase::Moved:
                    h->standard->touchesMoved(rest);
                    break;
                case TouchPhase::Ended:
                    h->standard->touchesEnded(rest);
                    break;
                case TouchPhase::Cancelled:
                    h->standard->touchesCancelled(rest);
                    break;
            }
        }
    }

    // A null pointer matches nothing and removes nothing.
    void remove(std::vector<HandlerPtr>& list, const void* d) {
        std::erase_if(list, [d](const HandlerPtr& h) {
            if (!h->matches(d)) return false;
            h->removed = true;  // a dispatch in progress holds a snapshot and checks this flag
            return true;
        });
    }
};

TouchDispatcher::TouchDispatcher() : mImpl(new Impl()) {}
TouchDispatcher::~TouchDispatcher() {
    delete mImpl;
}

namespace {
bool listed(const std::vector<HandlerPtr>& v, const void* d) {
    return std::any_of(v.begin(), v.end(), [d](const HandlerPtr& h) { return h->matches(d); });
}
}  // namespace

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallowsTouches) {
    // A repeated registration is ignored and keeps its first priority and swallow setting. Each
    // list is checked on its own, so one object may be in both.
    if (!d || listed(mImpl->targeted, d)) return;
    auto h = std::make_shared<Handler>();
    h->targeted = d;
    h->self = d;
    h->identity = dynamic_cast<void*>(d);
    // Null when the delegate is not a Ref, in which case CallGuard does nothing.
    h->ref = dynamic_cast<Ref*>(d);
    h->priority = priority;
    h->swallows = swallowsTouches;
    mImpl->add(mImpl->targeted, std::move(h));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
    if (!d || listed(mImpl->standard, d)) return;
    auto h = std::make_shared<Handler>();
    h->standard = d;
    h->self = d;
    h->identity = dynamic_cast<void*>(d);
    h->ref = dynamic_cast<Ref*>(d);
    h->priority = priority;
    mImpl->add(mImpl->standard, std::move(h));
}

void TouchDispatcher::removeDelegate(void* delegate) {
    mImpl->remove(mImpl->targeted, delegate);
    mImpl->remove(mImpl->standard, delegate);
}

void TouchDispatcher::removeAllDelegates() {
    // Flags are set before clearing, because a running dispatch still holds these handlers in its
    // snapshot.
    for (auto& h : mImpl->targeted) h->removed = true;
    for (auto& h : mImpl->standard) h->removed = true;
    mImpl->targeted.clear();
    mImpl->standard.clear();
    // Fingers still down are forgotten too; their later moves and ends are ignored until they
    // begin again.
    mImpl->touches.clear();
}

void TouchDispatcher::setPriority(void* delegate, int priority) {
    for (auto* list : {&mImpl->targeted, &mImpl->standard}) {
        bool changed = false;
        for (auto& h : *list) {
            if (!h->matches(delegate)) continue;
            h->priority = priority;
            changed = true;
        }
        // Sorted only after the loop, which must not have its elements moved under it. Arrival
        // numbers stay, so ties still favour the newest registration.
        if (changed) Impl::sortHandlers(*list);
    }
}

bool TouchDispatcher::hasDelegate(void* delegate) const {
    return listed(mImpl->targeted, delegate) || listed(mImpl->standard, delegate);
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& fingers) {
    if (!mEnabled || fingers.empty()) return;
    std::vector<Ptr<Touch>> held;  // the touches stay alive for the whole event even once forgotten
    std::vector<Touch*> batch;
    for (auto& [id, where] : fingers) {
        auto it = mImpl->touches.find(id);
        if (phase == TouchPhase::Began) {
            // The nested cancel erases this entry, so `it` must not be used after it; the new
            // touch is stored by key instead.
            if (it != mImpl->touches.end()) {
                // A finger that starts again without ending: close the old touch first.
                dispatch(TouchPhase::Cancelled, {{id, it->second->getLocation()}});
            }
            Ptr<Touch> t(new Touch());
            t->setTouchInfo(id, where);
            mImpl->touches[id] = t;
            held.push_back(t);
            batch.push_back(t.get());
            continue;
        }
        // Moves, ends and cancels for an id that never began, or was already forgotten, are
        // dropped.
        if (it == mImpl->touches.end()) continue;
        Ptr<Touch> t = it->second;
        t->setTouchInfo(id, where);
        // Forgotten before delivery, so a callback that calls cancelAll() does not cancel a touch
        // that is already ending.
        if (phase != TouchPhase::Moved) mImpl->touches.erase(it);
        held.push_back(t);
        batch.push_back(t.get());
    }
    if (batch.empty()) return;
    std::vector<Touch*> rest;
    mImpl->dispatchTargeted(phase, batch, rest);
    mImpl->dispatchStandard(phase, rest);
}

void TouchDispatcher::cancelAll() {
    // Copied first, since dispatch erases from the map. Reusing the current location makes the
    // previous and current points equal in the cancelled touch.
    std::vector<std::pair<int, Vec2>> down;
    for (auto& [id, t] : mImpl->touches) down.emplace_back(id, t->getLocation());
    dispatch(TouchPhase::Cancelled, down);
}

}  // namespace engine
