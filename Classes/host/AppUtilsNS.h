// SPDX-License-Identifier: MIT
#pragma once
// Store pages, web views, ads and the two queries of the host's "AppUtils" and ad manager classes.
#include <string>

namespace engine {
class Node;
}

namespace AppUtilsNS {
void rateApp();
void rateAppirater();  // the host's own rate prompt
void showApp(const std::string& packageName);
void createWebView(const std::string& url);
void createGameListWebView(const std::string& url, bool flag);
void hideMyGameList();
bool isChineseUser();  // false when the host cannot answer
bool checkNetworkStatus();

void showScreenAd();
void showBannerAd(bool show);
void hideBannerAd();

// The recommendation pages, only when online.
void showMyAppInterstitial();
void showMyGameList(bool flag);
// The game-list page from the third call on (the counter is kept in the settings store). `node` unused.
void showMyAdsList(engine::Node* node);
}  // namespace AppUtilsNS
