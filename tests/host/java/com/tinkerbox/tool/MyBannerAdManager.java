package com.tinkerbox.tool;

public final class MyBannerAdManager {
    public static void showBannerAd(boolean show) { Recorder.record("MyBannerAdManager.showBannerAd(" + show + ")"); }
    public static void hideBannerAd() { Recorder.record("MyBannerAdManager.hideBannerAd()"); }
}
