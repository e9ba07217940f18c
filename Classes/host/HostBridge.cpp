/*
 * Keeps the process-wide bridge pointer, null until set and never freed here.
 */
#include "host/HostBridge.h"

#include <atomic>

namespace {
std::atomic<HostBridge*> gBridge{nullptr};
}

HostBridge* getHostBridge() {
    return gBridge.load();
}
void setHostBridge(HostBridge* bridge) {
    gBridge.store(bridge);
}
