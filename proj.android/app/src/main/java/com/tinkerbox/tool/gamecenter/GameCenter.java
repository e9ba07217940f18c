// SPDX-License-Identifier: MIT
package com.tinkerbox.tool.gamecenter;

import android.util.Log;

// No leaderboard service in this host: the player is always signed out, and every call is logged.
public final class GameCenter {
    private static final String TAG = "OrbitSprint";

    private GameCenter() {}

    public static void loginGameCenter() { Log.i(TAG, "leaderboards: loginGameCenter (signed out)"); }

    public static boolean isSignedIn() { return false; }

    public static void signIn() { Log.i(TAG, "leaderboards: signIn (signed out)"); }

    public static void showLeaderboards(String id) {
        Log.i(TAG, "leaderboards: showLeaderboards " + id + " (signed out)");
    }

    public static void postScore(String id, int score) {
        Log.i(TAG, "leaderboards: postScore " + id + " " + score + " (signed out)");
    }
}
