package com.tinkerbox.tool;

public final class MyAnalytics {
    public static native void nativeClickMyAppInterstitial();
    public static native void nativeClickMyGameList();
    public static native void nativeClickRateDialog();

    public static void startApp() { Recorder.record("MyAnalytics.startApp()"); }
    public static void sendEvent(String category, String action, String label, int value) {
        Recorder.record("MyAnalytics.sendEvent(" + category + "," + action + "," + label + "," + value + ")");
    }

    public static void clickAllFromHostThread() {
        Recorder.onHostThread(() -> {
            nativeClickMyAppInterstitial();
            nativeClickMyGameList();
            nativeClickRateDialog();
        });
    }
}
