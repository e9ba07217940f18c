// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

import android.app.Activity;
import android.app.AlertDialog;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

// SDL's activity runs the game's library (SDL_main on SDL's thread); the host classes reach the activity
// through here. The library calls the static methods on SDL's thread.
public class GameActivity extends SDLActivity {
    private static volatile GameActivity sActivity;

    static Activity activity() { return sActivity; }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        sActivity = this;
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        if (sActivity == this) sActivity = null;
        super.onDestroy();
    }

    // SDL's own library first, then the game's, whose SDL_main SDL runs.
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "game_android"};
    }

    // A message for the player (e.g. sharing while offline), as a dialog over the game.
    public static void showMessageBox(final String text, final String title) {
        final Activity a = sActivity;
        if (a == null) return;
        a.runOnUiThread(() -> {
            AlertDialog.Builder b =
                new AlertDialog.Builder(a).setMessage(text).setPositiveButton(android.R.string.ok, null);
            if (title != null && !title.isEmpty()) b.setTitle(title);
            b.show();
        });
    }
}
