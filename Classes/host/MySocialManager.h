// SPDX-License-Identifier: MIT
#pragma once
// Sharing the current mode's best score, and recording a share the host confirmed.
#include <string>

class MySocialManager {
  public:
    static void showShareActivity();
    static void shareSuccess();
    static void sendShareReq(const std::string& text, const std::string& link, const std::string& imagePath);

    // The share text for a mode name and best score in the host user's language.
    static std::string shareText(bool chineseUser, const std::string& modeName, int bestScore);
};
