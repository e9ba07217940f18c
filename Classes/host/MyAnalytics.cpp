// SPDX-License-Identifier: MIT
#include "host/MyAnalytics.h"

#include "base/HostBridge.h"

namespace {
// Turns game actions into events for the host's analytics class. The click and success methods go
// through buttonEvent, which adds the shared category and a value of 1, and then sendEvent, which
// drops the event when no bridge is set.
constexpr const char* kClass = "MyAnalytics";

void buttonEvent(const char* action, const char* label) {
    MyAnalytics::sendEvent(MyAnalytics::kCategory, action, label, 1);
}
}  // namespace

void MyAnalytics::startApp() {
    if (HostBridge* host = getHostBridge()) host->callStaticVoid(kClass, "startApp", "()V", {});
}

void MyAnalytics::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                            int value) {
    HostBridge* host = getHostBridge();
    if (!host) return;
    host->callStaticVoid(kClass, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                         {category, action, label, value});
}

void MyAnalytics::clickShare() {
    buttonEvent("Click Share", "ShareBtn");
}
// Uses the same label as clickShare, so only the action text tells a finished share from an
// attempt.
void MyAnalytics::shareSuccess() {
    buttonEvent("Share Success", "ShareBtn");
}
void MyAnalytics::clickRate() {
    buttonEvent("Click Rate", "RateBtn");
}
void MyAnalytics::clickMyAppInterstitial() {
    buttonEvent("Click MyAppInterstitial", "MyAppInterstitial");
}
void MyAnalytics::clickMyGameList() {
    buttonEvent("Click MyGameList", "MyGameList");
}
