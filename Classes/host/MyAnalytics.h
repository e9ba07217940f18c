// SPDX-License-Identifier: MIT
#pragma once
// The game's analytics events, handed to the host's analytics service. Fire and forget.
#include <string>

class MyAnalytics {
  public:
    static constexpr const char* kCategory = "ButtonEvent";

    static void startApp();
    static void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                          int value);

    static void clickShare();
    static void shareSuccess();
    static void clickRate();
    static void clickMyAppInterstitial();
    static void clickMyGameList();
};
