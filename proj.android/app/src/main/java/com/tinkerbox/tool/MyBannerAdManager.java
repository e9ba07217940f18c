// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

import android.util.Log;

// No ad network in this host: the calls are logged.
public final class MyBannerAdManager {
    private MyBannerAdManager() {}

    public static void showBannerAd(boolean show) {
        Log.i("OrbitSprint", "ads: showBannerAd(" + show + ") (no ads)");
    }

    public static void hideBannerAd() { Log.i("OrbitSprint", "ads: hideBannerAd (no ads)"); }
}
