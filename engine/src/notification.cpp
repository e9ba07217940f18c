// SPDX-License-Identifier: MIT
#include "engine/notification.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

namespace {
// Removed entries go only after the list is settled: freeing a callback may free an object whose
// destructor removes its own observers from this same list.
template <class Entries>
void sweep(Entries& entries) {
    std::vector<std::function<void(Ref*)>> freed;
    for (auto& e : entries)
        if (e.removed) freed.push_back(std::move(e.fn));
    std::erase_if(entries, [](const auto& e) { return e.removed; });
}
}  // namespace

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(void* owner, const std::string& name, std::function<void(Ref*)> fn) {
    if (!fn) return;
    removeObserver(owner, name);  // one callback per owner and name
    mEntries.push_back(Entry{owner, name, std::move(fn)});
}

void NotificationCenter::removeObserver(void* owner, const std::string& name) {
    for (auto& e : mEntries)
        if (e.owner == owner && e.name == name) e.removed = true;
    if (!mPosting) sweep(mEntries);
}

void NotificationCenter::removeAllObservers(void* owner) {
    for (auto& e : mEntries)
        if (e.owner == owner) e.removed = true;
    if (!mPosting) sweep(mEntries);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers added meanwhile sit past `count`; removed ones are only flagged until the post ends.
    const size_t count = mEntries.size();
    ++mPosting;
    for (size_t i = 0; i < count; ++i) {
        if (mEntries[i].removed || mEntries[i].name != name) continue;
        auto fn = mEntries[i].fn;
        fn(object);
    }
    if (--mPosting == 0) sweep(mEntries);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(mEntries.begin(), mEntries.end(),
                         [&name](const Entry& e) { return !e.removed && e.name == name; });
}

}  // namespace engine
