package com.tinkerbox.tool.wx;

import com.tinkerbox.tool.Recorder;

public final class WeChatManager {
    public static native void nativeOnRewardWX(int code);

    public static void rewardFromHostThread(int code) { Recorder.onHostThread(() -> nativeOnRewardWX(code)); }
}
