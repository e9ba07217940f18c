// SPDX-License-Identifier: MIT
#pragma once
// Where the host's pages live: the maker's web site for the recommendation pages and the two store
// sites for share links and store pages. Defaults below; a host program may replace them at start-up.
#include <string>

struct HostSettings {
    std::string webHost = "https://games.tinkerbox.com";
    std::string storeHost = "https://play.google.com";  // the Android store
    std::string cnStoreHost = "https://a.app.qq.com";   // the Chinese app market
    std::string packageId = "com.qmv.games.pathglint";  // this game's package
    std::string shareImage = "image/share_thumbimg.jpg";
};

HostSettings& hostSettings();

// The store page of a package for a Chinese user (the market) or another user (the Android store).
std::string storePageUrl(const std::string& packageId, bool chineseUser);
// This game's share link.
std::string shareLinkUrl(bool chineseUser);
// A page on the maker's web site.
std::string webPageUrl(const std::string& page);
