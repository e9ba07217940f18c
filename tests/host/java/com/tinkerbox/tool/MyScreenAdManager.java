package com.tinkerbox.tool;

public final class MyScreenAdManager {
    public static void showScreenAd() { Recorder.record("MyScreenAdManager.showScreenAd()"); }
}
