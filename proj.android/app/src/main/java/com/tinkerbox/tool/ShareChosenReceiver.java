// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;

// The share sheet's report that the player picked an app to share to.
public final class ShareChosenReceiver extends BroadcastReceiver {
    @Override
    public void onReceive(Context context, Intent intent) {
        MySocialManager.nativeShareSuccess();
    }
}
