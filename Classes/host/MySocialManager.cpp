// SPDX-License-Identifier: MIT
#include "host/MySocialManager.h"

#include "base/CurrentMode.h"
#include "base/GameTexts.h"
#include "base/HostBridge.h"
#include "base/MyCCUserDefault.h"
#include "engine/message_box.h"
#include "host/AppUtilsNS.h"
#include "host/HostSettings.h"
#include "host/MyAnalytics.h"

// Composes a share message, sends it to the host with a link and a picture, and records a share
// that went through. showShareActivity starts the flow: it checks the network, collects the
// current mode's title and best score, and ends in sendShareReq. The outcome comes back separately
// through shareSuccess, which sets the flag and sends the event. A best score of zero or less
// gives a text without score or mode name.
std::string MySocialManager::shareText(bool chineseUser, const std::string& modeName, int bestScore) {
    if (chineseUser) {
        if (bestScore <= 0) return "轨道疾跑,一款快节奏的虐心小游合集，你的手指第一次成为主角！";
        return modeName + ":" + std::to_string(bestScore) +
               ";一款快节奏的虐心小游合集，你的手指第一次成为主角！";
    }
    if (bestScore <= 0)
        return "Orbit Sprint is a fast paced endless runner and for the first time your finger is the main "
               "character!";
    return "I just scored " + std::to_string(bestScore) + " in " + modeName +
           " on Orbit Sprint. It is a fast paced endless runner and for the first time your finger is the "
           "main "
           "character!";
}

void MySocialManager::showShareActivity() {
    // Offline, the player gets a message and no share click is counted.
    if (!AppUtilsNS::checkNetworkStatus()) {
        engine::messageBox(GameTexts::kOffline.str(), "");
        return;
    }
    MyAnalytics::clickShare();
    const CurrentModeFacts mode = currentModeFacts();
    const int best = MyCCUserDefault::getIntForStringKey(mode.bestScoreKey);
    // One answer chooses both the text and the link, so language and store agree.
    const bool chinese = AppUtilsNS::isChineseUser();
    sendShareReq(shareText(chinese, mode.title.str(), best), shareLinkUrl(chinese),
                 hostSettings().shareImage);
}

void MySocialManager::shareSuccess() {
    // This writes to the settings store, so it must run on the main thread; HostCallbacks posts it
    // there.
    MyCCUserDefault::saveIntForStringKey(KEY_SHARED_FOR_MODE_1, 1);
    MyAnalytics::shareSuccess();
}

void MySocialManager::sendShareReq(const std::string& text, const std::string& link,
                                   const std::string& imagePath) {
    HostBridge* host = getHostBridge();
    if (!host) return;
    host->callStaticVoid("MySocialManager", "sendShareReq",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                         {text, link, imagePath});
}
