package com.tinkerbox.tool;

// No rateAppirater here: the game must skip it. showApp takes an int, so the game's lookup fails.
public final class AppUtils {
    public static boolean cnUser = true;
    public static boolean online = true;

    public static void rateApp() { Recorder.record("AppUtils.rateApp()"); }
    public static void showApp(int wrong) { Recorder.record("AppUtils.showApp(int)"); }
    public static void createWebView(String url) { Recorder.record("AppUtils.createWebView(" + url + ")"); }
    public static void createGameListWebView(String url, boolean flag) {
        Recorder.record("AppUtils.createGameListWebView(" + url + "," + flag + ")");
    }
    public static void hideMyGameList() { Recorder.record("AppUtils.hideMyGameList()"); }
    public static boolean isCnUser() { Recorder.record("AppUtils.isCnUser()"); return cnUser; }
    public static boolean networkStatus() { Recorder.record("AppUtils.networkStatus()"); return online; }
}
