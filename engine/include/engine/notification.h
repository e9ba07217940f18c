// SPDX-License-Identifier: MIT
#pragma once
// Named notifications posted on the main thread to any number of observers.
#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class NotificationCenter {
  public:
    static NotificationCenter& getInstance();
    // `owner` identifies the observer for removal; the same owner may observe several names.
    void addObserver(void* owner, const std::string& name, std::function<void(Ref* object)> fn);
    void removeObserver(void* owner, const std::string& name);
    void removeAllObservers(void* owner);
    // Observers added by a callback wait for the next post; removed ones get no further call at once.
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;

  private:
    struct Entry {
        void* owner;
        std::string name;
        std::function<void(Ref*)> fn;
        bool removed = false;
    };
    std::vector<Entry> mEntries;
    int mPosting = 0;
};

}  // namespace engine
