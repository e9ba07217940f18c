// SPDX-License-Identifier: MIT
#pragma once
// The host's leaderboards, one per mode.
#include <string>

class GameCenter {
  public:
    static void loginGameCenter();
    static bool isSignedIn();  // true only for an explicit yes from the host
    static void signIn();
    static void showLeaderboard(const std::string& leaderboardId);
    static void reportScore(const std::string& leaderboardId, int score);

    // The current mode's board (FOLLOW's for an index without one) when signed in, else a sign-in.
    static void openCurrentLeaderboard();
};
