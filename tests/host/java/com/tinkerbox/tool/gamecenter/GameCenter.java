package com.tinkerbox.tool.gamecenter;

import com.tinkerbox.tool.Recorder;

// signIn throws, as a broken SDK might: the game must clear the exception and carry on.
public final class GameCenter {
    public static void loginGameCenter() { Recorder.record("GameCenter.loginGameCenter()"); }
    public static boolean isSignedIn() { Recorder.record("GameCenter.isSignedIn()"); return true; }
    public static void signIn() { throw new IllegalStateException("no account"); }
    public static void showLeaderboards(String id) { Recorder.record("GameCenter.showLeaderboards(" + id + ")"); }
    public static void postScore(String id, int score) {
        Recorder.record("GameCenter.postScore(" + id + "," + score + ")");
    }
}
