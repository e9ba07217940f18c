// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

// The renderer's natives, the platform message box, and the call that closes the activity once the game
// has ended.
public final class GameRenderer {
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeBackPressed();

    public static void showMessageBox(String text, String title) {
        Recorder.record("GameRenderer.showMessageBox(" + text + "," + title + ")");
    }
    public static void finishActivity() { Recorder.record("GameRenderer.finishActivity()"); }
}
