// SPDX-License-Identifier: MIT
#include "host/AppUtilsNS.h"

#include "base/HostBridge.h"
#include "base/MyCCUserDefault.h"
#include "host/HostSettings.h"

namespace {

// Forwards store, web view and ad requests to static methods of the host's classes. The two
// helpers fetch the bridge at each call; without one, a void call does nothing and a query answers
// false, so the recommendation pages, which ask for the network first, stay closed. Each signature
// string must match its argument list in order and type. showMyAdsList puts a saved counter in
// front of showMyGameList.
void callVoid(const char* cls, const char* method, const char* signature, std::vector<HostArg> args = {}) {
    if (HostBridge* host = getHostBridge()) host->callStaticVoid(cls, method, signature, args);
}

// A call that failed and a host that answered false look the same to the caller.
bool callBool(const char* cls, const char* method) {
    bool result = false;
    HostBridge* host = getHostBridge();
    if (!host || !host->callStaticBool(cls, method, "()Z", {}, &result)) return false;
    return result;
}

constexpr int kGameListFreeShows = 2;

}  // namespace

namespace AppUtilsNS {

void rateApp() {
    callVoid("AppUtils", "rateApp", "()V");
}
void rateAppirater() {
    callVoid("AppUtils", "rateAppirater", "()V");
}
void showApp(const std::string& packageName) {
    callVoid("AppUtils", "showApp", "(Ljava/lang/String;)V", {packageName});
}
void createWebView(const std::string& url) {
    callVoid("AppUtils", "createWebView", "(Ljava/lang/String;)V", {url});
}
void createGameListWebView(const std::string& url, bool flag) {
    callVoid("AppUtils", "createGameListWebView", "(Ljava/lang/String;Z)V", {url, flag});
}
void hideMyGameList() {
    callVoid("AppUtils", "hideMyGameList", "()V");
}
bool isChineseUser() {
    return hostSaysChineseUser();
}
bool checkNetworkStatus() {
    return callBool("AppUtils", "networkStatus");
}

void showScreenAd() {
    callVoid("MyScreenAdManager", "showScreenAd", "()V");
}
void showBannerAd(bool show) {
    callVoid("MyBannerAdManager", "showBannerAd", "(Z)V", {show});
}
void hideBannerAd() {
    callVoid("MyBannerAdManager", "hideBannerAd", "()V");
}

void showMyAppInterstitial() {
    if (!checkNetworkStatus()) return;
    createWebView(webPageUrl(isChineseUser() ? "recommend2androidcn.html" : "recommend2android.html"));
}

void showMyGameList(bool flag) {
    if (!checkNetworkStatus()) return;
    createGameListWebView(webPageUrl("recommendlistandroid.html"), flag);
}

void showMyAdsList(engine::Node* /*node*/) {
    const int shown = MyCCUserDefault::getIntForKey(kSettingGameListCounter);
    // Stored counts 0 and 1 are raised by one and show nothing; from 2 on the counter stays as it
    // is and the page is requested.
    if (shown < kGameListFreeShows) {
        MyCCUserDefault::saveIntForKey(kSettingGameListCounter, shown + 1);
        return;
    }
    if (checkNetworkStatus()) showMyGameList(false);
}

}  // namespace AppUtilsNS
