// SPDX-License-Identifier: MIT
#include "host/HostCallbacks.h"

#include <array>
#include <memory>
#include <mutex>

#include "base/MyCCUserDefault.h"
#include "engine/director.h"
#include "host/MyAnalytics.h"
#include "host/MySocialManager.h"

// Host threads may call at any time; the settings store is main-thread only, so all work is posted. What
// arrives before the main thread takes it is folded per kind: a share that went through unlocks once
// however often the host says so, and a click is one click however many the host queued meanwhile.
namespace HostCallbacks {

namespace {

enum Kind { kShared, kClickedInterstitial, kClickedGameList, kClickedRate, kKinds };

std::mutex gMutex;
std::array<bool, kKinds> gPending{};
bool gPosted = false;  // one drain task at most waits on the main thread

void runPending() {
    std::array<bool, kKinds> pending;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        pending = gPending;
        gPending = {};
        gPosted = false;
    }
    MyCCUserDefault::SaveBatch oneSave;
    if (pending[kShared]) MySocialManager::shareSuccess();
    if (pending[kClickedInterstitial]) MyAnalytics::clickMyAppInterstitial();
    if (pending[kClickedGameList]) MyAnalytics::clickMyGameList();
    if (pending[kClickedRate]) MyAnalytics::clickRate();
}

// A drain the director drops unrun (it was reset) lets the next callback post again; what it would have
// run stays pending for that one.
struct DrainTicket {
    bool ran = false;
    ~DrainTicket() {
        if (ran) return;
        std::lock_guard<std::mutex> lock(gMutex);
        gPosted = false;
    }
};

void queue(Kind kind) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gPending[kind] = true;
        if (gPosted) return;
        gPosted = true;
    }
    engine::Director::getInstance().post([ticket = std::make_shared<DrainTicket>()] {
        ticket->ran = true;
        runPending();
    });
}

}  // namespace

void onRewardWX(int code) {
    if (code == 0) queue(kShared);
}

void onShareSuccess() {
    queue(kShared);
}

void onClickMyAppInterstitial() {
    queue(kClickedInterstitial);
}

void onClickMyGameList() {
    queue(kClickedGameList);
}

void onClickRateDialog() {
    queue(kClickedRate);
}

}  // namespace HostCallbacks
