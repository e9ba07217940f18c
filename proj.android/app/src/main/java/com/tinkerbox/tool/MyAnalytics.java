// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

import android.util.Log;

// Analytics stay on the phone: each event is logged, nothing is sent.
public final class MyAnalytics {
    private static final String TAG = "OrbitSprint";

    private MyAnalytics() {}

    // Taps on the maker's pages and the host's rate prompt, which this host does not show.
    public static native void nativeClickMyAppInterstitial();
    public static native void nativeClickMyGameList();
    public static native void nativeClickRateDialog();

    public static void startApp() { Log.i(TAG, "analytics: startApp"); }

    public static void sendEvent(String category, String action, String label, int value) {
        Log.i(TAG, "analytics: " + category + " / " + action + " / " + label + " / " + value);
    }
}
