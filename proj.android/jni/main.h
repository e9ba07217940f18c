// SPDX-License-Identifier: MIT
#pragma once
// The library's exported entry points: SDL's activity runs SDL_main on its own thread, the Java VM calls
// the load hook, and the host's Java layer calls the five callbacks.
#include <jni.h>

extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// The game, on SDL's thread; it returns once the game has ended and SDL's activity then closes.
JNIEXPORT int SDL_main(int argc, char* argv[]);

// Host callbacks; they may arrive on any host thread.
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_wx_WeChatManager_nativeOnRewardWX(JNIEnv* env, jclass cls,
                                                                                 jint code);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MySocialManager_nativeShareSuccess(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyAppInterstitial(JNIEnv* env,
                                                                                        jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyGameList(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickRateDialog(JNIEnv* env, jclass cls);
}
