// SPDX-License-Identifier: MIT
#include "host/GameCenter.h"

#include "base/CurrentMode.h"
#include "base/HostBridge.h"

namespace {
// Passes sign-in, score and leaderboard requests to one host class and drops them when no bridge
// is set. openCurrentLeaderboard joins them: it asks isSignedIn, then shows the current mode's
// board or starts a sign-in.
constexpr const char* kClass = "gamecenter/GameCenter";

void callVoid(const char* method, const char* signature, std::vector<HostArg> args = {}) {
    if (HostBridge* host = getHostBridge()) host->callStaticVoid(kClass, method, signature, args);
}
}  // namespace

void GameCenter::loginGameCenter() {
    callVoid("loginGameCenter", "()V");
}

bool GameCenter::isSignedIn() {
    bool signedIn = false;
    HostBridge* host = getHostBridge();
    // The order matters: signedIn is read last, after the call has had its chance to write it.
    return host && host->callStaticBool(kClass, "isSignedIn", "()Z", {}, &signedIn) && signedIn;
}

void GameCenter::signIn() {
    callVoid("signIn", "()V");
}

void GameCenter::showLeaderboard(const std::string& leaderboardId) {
    callVoid("showLeaderboards", "(Ljava/lang/String;)V", {leaderboardId});
}

void GameCenter::reportScore(const std::string& leaderboardId, int score) {
    callVoid("postScore", "(Ljava/lang/String;I)V", {leaderboardId, score});
}

void GameCenter::openCurrentLeaderboard() {
    const char* board = currentModeFacts().leaderboardId;
    // The sign-in branch ends there; this call does not go on to show the board.
    if (isSignedIn())
        showLeaderboard(board);
    else
        signIn();
}
