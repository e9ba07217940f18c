// SPDX-License-Identifier: MIT
package com.tinkerbox.tool.wx;

// A WeChat share's result; this host has no WeChat sharing, so nothing calls it.
public final class WeChatManager {
    private WeChatManager() {}

    public static native void nativeOnRewardWX(int code);
}
