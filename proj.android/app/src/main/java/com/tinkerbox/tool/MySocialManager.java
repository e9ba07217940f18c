// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

import android.app.Activity;
import android.app.PendingIntent;
import android.content.Intent;
import android.os.Build;

// Sharing through the phone's share sheet.
public final class MySocialManager {
    private MySocialManager() {}

    // The player shared (the game records it on its own thread).
    public static native void nativeShareSuccess();

    // The text and link go to the app the player picks. The image path names packed content, which other
    // apps cannot read, so it is not attached.
    public static void sendShareReq(final String text, final String link, final String imagePath) {
        final Activity a = GameActivity.activity();
        if (a == null) return;
        a.runOnUiThread(() -> {
            Intent send = new Intent(Intent.ACTION_SEND)
                              .setType("text/plain")
                              .putExtra(Intent.EXTRA_TEXT, text + " " + link);
            Intent chooser;
            if (Build.VERSION.SDK_INT >= 22) {
                // The share sheet tells which app was picked; a pick counts as the share.
                int flags = PendingIntent.FLAG_UPDATE_CURRENT
                    | (Build.VERSION.SDK_INT >= 31 ? PendingIntent.FLAG_MUTABLE : 0);
                PendingIntent picked =
                    PendingIntent.getBroadcast(a, 0, new Intent(a, ShareChosenReceiver.class), flags);
                chooser = Intent.createChooser(send, null, picked.getIntentSender());
            } else {
                chooser = Intent.createChooser(send, null);
            }
            a.startActivity(chooser);
        });
    }
}
