// SPDX-License-Identifier: MIT
#pragma once
// Hands out the game's finger ids to whatever holds a finger down: a phone's touches, a desktop's mouse,
// keys and gamepad. Id 0 is left to the desktop's mouse; the others take the lowest free id from 1 up, so
// two held keys give ids 1 and 2 and a touchscreen never collides with them.
#include <cstdint>
#include <map>
#include <optional>

namespace engine {

class FingerPool {
  public:
    static constexpr int kMaxId = 31;

    // `source` is any stable key (an SDL finger id, or a negative number for a key). Returns the id, or
    // nothing when the source already holds one or all ids are taken.
    std::optional<int> acquire(int64_t source) {
        if (mHeld.count(source)) return std::nullopt;
        bool used[kMaxId + 1] = {};
        for (const auto& held : mHeld) used[held.second] = true;
        for (int id = 1; id <= kMaxId; ++id) {
            if (used[id]) continue;
            mHeld[source] = id;
            return id;
        }
        return std::nullopt;
    }
    std::optional<int> find(int64_t source) const {
        auto it = mHeld.find(source);
        if (it == mHeld.end()) return std::nullopt;
        return it->second;
    }
    std::optional<int> release(int64_t source) {
        auto it = mHeld.find(source);
        if (it == mHeld.end()) return std::nullopt;
        const int id = it->second;
        mHeld.erase(it);
        return id;
    }
    const std::map<int64_t, int>& held() const { return mHeld; }
    void clear() { mHeld.clear(); }

  private:
    std::map<int64_t, int> mHeld;  // source -> finger id
};

}  // namespace engine
