// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

// The game's activity as the library sees it: the platform message box.
public final class GameActivity {
    public static void showMessageBox(String text, String title) {
        Recorder.record("GameActivity.showMessageBox(" + text + "," + title + ")");
    }
}
