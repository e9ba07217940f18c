// SPDX-License-Identifier: MIT
#include "host/HostCallbacks.h"

#include "engine/director.h"
#include "host/MyAnalytics.h"
#include "host/MySocialManager.h"

// Host threads may call at any time; the settings store is main-thread only, so all work is posted.
namespace HostCallbacks {

void onRewardWX(int code) {
    if (code != 0) return;
    engine::Director::getInstance().post([] { MySocialManager::shareSuccess(); });
}

void onShareSuccess() {
    engine::Director::getInstance().post([] { MySocialManager::shareSuccess(); });
}

void onClickMyAppInterstitial() {
    engine::Director::getInstance().post([] { MyAnalytics::clickMyAppInterstitial(); });
}

void onClickMyGameList() {
    engine::Director::getInstance().post([] { MyAnalytics::clickMyGameList(); });
}

void onClickRateDialog() {
    engine::Director::getInstance().post([] { MyAnalytics::clickRate(); });
}

}  // namespace HostCallbacks
