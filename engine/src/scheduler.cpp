// SPDX-License-Identifier: MIT
#include "engine/scheduler.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions.h"
#include "engine/node.h"

namespace engine {

namespace {
// Intervals and delays fire this close to their mark, so 60 frames of 1/60 s make exactly one second.
constexpr float kTimeSlack = 1e-4f;

bool isLive(const Node* n) {
    return n->isRunning() && !n->isSchedulerAndActionsPaused();
}
}  // namespace

struct Scheduler::Impl {
    struct ActionSet {
        Node* target = nullptr;            // null once the set is dropped (removed lazily after the frame)
        std::vector<Ptr<Action>> actions;  // null entries are removed actions, compacted after use
    };
    struct UpdateEntry {
        Node* target = nullptr;
    };
    struct Timer {
        Node* target = nullptr;
        std::string key;
        std::function<void(float)> fn;
        float interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, runs = 0;
        bool inDelay = false;
    };

    // Owning lists keep scheduling order; the maps find a node's entries. Removal only nulls entries so
    // the lists may be walked while callbacks edit them; compact() frees them when no tick is running.
    std::vector<std::unique_ptr<ActionSet>> actionSets;
    std::unordered_map<const Node*, ActionSet*> actionIndex;
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::unordered_map<const Node*, UpdateEntry*> updateIndex;
    std::vector<std::unique_ptr<Timer>> timers;
    std::unordered_multimap<const Node*, Timer*> timerIndex;
    int ticking = 0;
    size_t garbage = 0;  // dropped entries still in the lists

    Timer* findTimer(const Node* target, const std::string& key) const {
        auto range = timerIndex.equal_range(target);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second->key == key) return it->second;
        return nullptr;
    }

    void dropTimer(Timer* t) {
        auto range = timerIndex.equal_range(t->target);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == t) {
                timerIndex.erase(it);
                break;
            }
        }
        t->target = nullptr;
        ++garbage;
        // Freeing the callback may free the nodes it holds, whose destructors edit these lists again.
        auto fn = std::move(t->fn);
        t->fn = nullptr;
    }

    // Sweeping is linear, so it waits until the dropped entries are a good share of the lists.
    void compact() {
        if (ticking || garbage < 64 + (actionSets.size() + updates.size() + timers.size()) / 2) return;
        std::erase_if(actionSets, [](const std::unique_ptr<ActionSet>& s) { return !s->target; });
        for (auto& s : actionSets) std::erase_if(s->actions, [](const Ptr<Action>& a) { return !a; });
        std::erase_if(updates, [](const std::unique_ptr<UpdateEntry>& u) { return !u->target; });
        std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return !t->target; });
        garbage = 0;
    }

    void tickActions(float dt) {
        const size_t n = actionSets.size();
        for (size_t i = 0; i < n; ++i) {
            ActionSet* set = actionSets[i].get();
            if (!set->target || !isLive(set->target)) continue;
            Ptr<Node> keepTarget(set->target);
            const size_t count = set->actions.size();
            for (size_t j = 0; j < count && set->target; ++j) {
                Ptr<Action> a = set->actions[j];
                if (!a) continue;
                a->step(dt);
                // The step may have stopped this action or every action of the node.
                if (!set->target || j >= set->actions.size() || set->actions[j] != a) continue;
                if (!a->isDone()) continue;
                set->actions[j] = nullptr;
                ++garbage;
                a->stop();
            }
        }
    }

    void tickUpdates(float dt) {
        const size_t n = updates.size();
        for (size_t i = 0; i < n; ++i) {
            Node* target = updates[i]->target;
            if (!target || !isLive(target)) continue;
            Ptr<Node> keep(target);
            target->update(dt);
        }
    }

    void tickTimers(float dt) {
        const size_t n = timers.size();
        for (size_t i = 0; i < n; ++i) {
            Timer* t = timers[i].get();
            if (!t->target || !isLive(t->target)) continue;
            t->elapsed += dt;
            float mark = t->inDelay ? t->delay : t->interval;
            if (t->elapsed < mark - kTimeSlack) continue;
            float passed = t->elapsed;
            // Carry the remainder (even the tiny negative one the slack allows) so periods never drift.
            // A backlog of more than one period (frames longer than the interval) is dropped, or the
            // time handed to the callback would grow without end.
            t->elapsed = mark > 0 ? std::min(t->elapsed - mark, t->interval) : 0;
            t->inDelay = false;
            ++t->runs;
            bool last = t->repeat != Node::kRepeatForever && t->runs > t->repeat;
            Ptr<Node> keep(t->target);
            // The callback may replace or unschedule this very timer, so run a copy.
            auto fn = t->fn;
            if (last) dropTimer(t);
            fn(passed);
        }
    }
};

Scheduler::Scheduler() : mImpl(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::tick(float dt) {
    dt *= mTimeScale;
    ++mImpl->ticking;
    mImpl->tickActions(dt);
    mImpl->tickUpdates(dt);
    mImpl->tickTimers(dt);
    --mImpl->ticking;
    mImpl->compact();
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || mImpl->updateIndex.count(target)) return;
    auto e = std::make_unique<Impl::UpdateEntry>();
    e->target = target;
    mImpl->updateIndex[target] = e.get();
    mImpl->updates.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = mImpl->updateIndex.find(target);
    if (it == mImpl->updateIndex.end()) return;
    it->second->target = nullptr;
    mImpl->updateIndex.erase(it);
    ++mImpl->garbage;
    mImpl->compact();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    if (!target || !fn) return;
    if (Impl::Timer* old = mImpl->findTimer(target, key)) mImpl->dropTimer(old);
    auto t = std::make_unique<Impl::Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->inDelay = delay > 0;
    t->repeat = repeat;
    mImpl->timerIndex.emplace(target, t.get());
    mImpl->timers.push_back(std::move(t));
    mImpl->compact();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Impl::Timer* t = mImpl->findTimer(target, key)) {
        mImpl->dropTimer(t);
        mImpl->compact();
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return mImpl->findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleUpdate(target);
    // Callbacks are freed last: one may hold the last reference to a node whose destructor unschedules.
    std::vector<std::function<void(float)>> dropped;
    auto range = mImpl->timerIndex.equal_range(target);
    for (auto it = range.first; it != range.second; ++it) {
        it->second->target = nullptr;
        dropped.push_back(std::move(it->second->fn));
        it->second->fn = nullptr;
    }
    if (range.first != range.second) {
        mImpl->timerIndex.erase(target);
        ++mImpl->garbage;
    }
    mImpl->compact();
}

void Scheduler::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Ptr<Action> keep(action);
    Impl::ActionSet*& set = mImpl->actionIndex[target];
    if (!set) {
        auto s = std::make_unique<Impl::ActionSet>();
        s->target = target;
        set = s.get();
        mImpl->actionSets.push_back(std::move(s));
    }
    // Running one action twice on a node would step it twice a frame.
    if (std::find(set->actions.begin(), set->actions.end(), keep) != set->actions.end()) return;
    set->actions.push_back(keep);
    action->startWithTarget(target);
}

void Scheduler::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getTarget();
    auto it = mImpl->actionIndex.find(target);
    if (it == mImpl->actionIndex.end()) return;
    for (auto& a : it->second->actions) {
        if (a.get() != action) continue;
        Ptr<Action> keep = a;
        a = nullptr;
        ++mImpl->garbage;
        keep->stop();
        break;
    }
    mImpl->compact();
}

void Scheduler::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) return;
    auto it = mImpl->actionIndex.find(target);
    if (it == mImpl->actionIndex.end()) return;
    for (auto& a : it->second->actions) {
        if (!a || a->getTag() != tag) continue;
        Ptr<Action> keep = a;
        a = nullptr;
        ++mImpl->garbage;
        keep->stop();
        break;
    }
    mImpl->compact();
}

void Scheduler::removeAllActions(Node* target) {
    auto it = mImpl->actionIndex.find(target);
    if (it == mImpl->actionIndex.end()) return;
    Impl::ActionSet* set = it->second;
    mImpl->actionIndex.erase(it);
    std::vector<Ptr<Action>> old;
    old.swap(set->actions);
    set->target = nullptr;
    ++mImpl->garbage;
    for (auto& a : old)
        if (a) a->stop();
    mImpl->compact();
}

Action* Scheduler::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) return nullptr;
    auto it = mImpl->actionIndex.find(target);
    if (it == mImpl->actionIndex.end()) return nullptr;
    for (auto& a : it->second->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t Scheduler::numberOfRunningActions(const Node* target) const {
    auto it = mImpl->actionIndex.find(target);
    if (it == mImpl->actionIndex.end()) return 0;
    size_t n = 0;
    for (auto& a : it->second->actions)
        if (a) ++n;
    return n;
}

void Scheduler::removeAll() {
    std::vector<Node*> targets;
    for (auto& s : mImpl->actionSets)
        if (s->target) targets.push_back(s->target);
    for (Node* t : targets) removeAllActions(t);
    for (auto& u : mImpl->updates) u->target = nullptr;
    std::vector<std::function<void(float)>> dropped;  // freed last, as in unscheduleAll
    for (auto& t : mImpl->timers) {
        t->target = nullptr;
        dropped.push_back(std::move(t->fn));
        t->fn = nullptr;
    }
    mImpl->updateIndex.clear();
    mImpl->timerIndex.clear();
    mImpl->garbage = SIZE_MAX / 2;  // sweep everything now unless a tick is running
    mImpl->compact();
}

}  // namespace engine
