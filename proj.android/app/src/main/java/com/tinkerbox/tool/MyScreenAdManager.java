// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

import android.util.Log;

// No ad network in this host: the call is logged.
public final class MyScreenAdManager {
    private MyScreenAdManager() {}

    public static void showScreenAd() { Log.i("OrbitSprint", "ads: showScreenAd (no ads)"); }
}
