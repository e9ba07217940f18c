// SPDX-License-Identifier: MIT
#include "host/HostSettings.h"

// Keeps one shared, changeable settings object, built on first use, and joins its values into
// links. They are read at each call, so a change affects links built later.
HostSettings& hostSettings() {
    static HostSettings settings;
    return settings;
}

std::string storePageUrl(const std::string& packageId, bool chineseUser) {
    const HostSettings& s = hostSettings();
    if (chineseUser) return s.cnStoreHost + "/o/simple.jsp?pkgname=" + packageId;
    return s.storeHost + "/store/apps/details?id=" + packageId;
}

std::string shareLinkUrl(bool chineseUser) {
    return storePageUrl(hostSettings().packageId, chineseUser);
}

// The slash is added here, so page is given without a leading one.
std::string webPageUrl(const std::string& page) {
    return hostSettings().webHost + "/" + page;
}
