// SPDX-License-Identifier: MIT
#include "base/HostBridge.h"

#include <atomic>

namespace {
// Keeps the current bridge in an atomic pointer, which is replaced without deleting the old one,
// and asks it whether the user is Chinese.
std::atomic<HostBridge*> gBridge{nullptr};
}

HostBridge* getHostBridge() {
    return gBridge.load();
}
void setHostBridge(HostBridge* bridge) {
    gBridge.store(bridge);
}

bool hostSaysChineseUser() {
    bool result = false;
    HostBridge* host = getHostBridge();
    // A skipped call counts as "no", whatever was left in result.
    if (!host || !host->callStaticBool("AppUtils", "isCnUser", "()Z", {}, &result)) return false;
    return result;
}
