// SPDX-License-Identifier: MIT
#pragma once
// The library's exported entry points, called by the host's Java layer.
#include <jni.h>

extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// The host's GL renderer has a surface: the first call launches the game, later ones (a new GL context
// after the app came back) refresh what the context lost.
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeInit(JNIEnv* env, jclass cls, jint w,
                                                                       jint h);
// Frames, pause and resume come on the renderer's thread, which is the game's main thread. The frame that
// ends the game (back on the start menu) tears it down and calls GameRenderer.finishActivity.
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeRender(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeOnPause(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeOnResume(JNIEnv* env, jclass cls);
// May come from any thread; the key reaches the game a frame or two later.
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeBackPressed(JNIEnv* env, jclass cls);

// Host callbacks; they may arrive on any host thread.
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_wx_WeChatManager_nativeOnRewardWX(JNIEnv* env, jclass cls,
                                                                                 jint code);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MySocialManager_nativeShareSuccess(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyAppInterstitial(JNIEnv* env,
                                                                                        jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyGameList(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickRateDialog(JNIEnv* env, jclass cls);
}
