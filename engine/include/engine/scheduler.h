// SPDX-License-Identifier: MIT
#pragma once
// Runs per-node updates, interval callbacks and actions once a frame. Owned by the Director; nodes use
// their own schedule()/runAction() helpers rather than this class directly.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Node;
class Action;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();

    // One frame, in this order: running actions, per-node updates (in the order they were scheduled),
    // then interval callbacks (in the order they were scheduled). Nodes that are not running or are
    // paused are skipped. Anything may be added or removed from inside a callback.
    void tick(float dt);

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);  // callbacks and update of target

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    // Drops every action, update and callback (the director's reset between runs and tests).
    void removeAll();

    // Time scale for everything the scheduler runs (1 = real time).
    void setTimeScale(float s) { mTimeScale = s; }
    float getTimeScale() const { return mTimeScale; }

    struct Impl;

  private:
    std::unique_ptr<Impl> mImpl;
    float mTimeScale = 1;
};

}  // namespace engine
