// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.ConnectivityManager;
import android.net.NetworkInfo;
import android.net.Uri;
import android.util.Log;
import java.util.Locale;

// Store pages, the maker's pages and what the game asks of the phone.
public final class AppUtils {
    private static final String TAG = "OrbitSprint";

    private AppUtils() {}

    public static void rateApp() {
        Activity a = GameActivity.activity();
        if (a != null) showApp(a.getPackageName());
    }

    // The host's own rate prompt: this host has none, the rate button goes to the store.
    public static void rateAppirater() { Log.i(TAG, "rateAppirater: no rate prompt in this host"); }

    // The market's page of a package, or the store's web page where no market app is installed.
    public static void showApp(String packageName) {
        if (!open("market://details?id=" + packageName))
            open("https://play.google.com/store/apps/details?id=" + packageName);
    }

    // The maker's pages open in the browser.
    public static void createWebView(String url) { open(url); }

    public static void createGameListWebView(String url, boolean flag) { open(url); }

    public static void hideMyGameList() {}

    // A Chinese user reads Simplified Chinese: the phone's language is Chinese outside Taiwan, Hong Kong and
    // Macau, or its script is Simplified.
    public static boolean isCnUser() {
        Locale l = Locale.getDefault();
        if (!"zh".equals(l.getLanguage())) return false;
        if ("Hans".equals(l.getScript())) return true;
        String c = l.getCountry();
        return !"TW".equals(c) && !"HK".equals(c) && !"MO".equals(c) && !"Hant".equals(l.getScript());
    }

    @SuppressWarnings("deprecation") // getActiveNetworkInfo: the one call that works from API 21 on
    public static boolean networkStatus() {
        Activity a = GameActivity.activity();
        if (a == null) return false;
        ConnectivityManager cm = (ConnectivityManager) a.getSystemService(Context.CONNECTIVITY_SERVICE);
        NetworkInfo info = cm == null ? null : cm.getActiveNetworkInfo();
        return info != null && info.isConnected();
    }

    private static boolean open(String url) {
        Activity a = GameActivity.activity();
        if (a == null) return false;
        try {
            a.startActivity(
                new Intent(Intent.ACTION_VIEW, Uri.parse(url)).addFlags(Intent.FLAG_ACTIVITY_NEW_TASK));
            return true;
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "nothing opens " + url);
            return false;
        }
    }
}
