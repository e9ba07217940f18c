package com.tinkerbox.tool;

// A share that the host confirms a moment later from its own thread.
public final class MySocialManager {
    public static native void nativeShareSuccess();

    public static void sendShareReq(String text, String link, String image) {
        Recorder.record("MySocialManager.sendShareReq(" + text + "|" + link + "|" + image + ")");
        Recorder.onHostThread(MySocialManager::nativeShareSuccess);
    }
}
