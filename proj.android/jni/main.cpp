// SPDX-License-Identifier: MIT
#include "main.h"

#include "PhoneApp.h"
#include "base/HostBridge.h"
#include "host/HostCallbacks.h"
#include "host/jni/JniHostBridge.h"

#ifdef __ANDROID__
#include "AndroidHost.h"
#endif

extern "C" {

// The VM runs this while loading the library, before SDL_main, so the bridge is already set when
// attachHostToActivity gives it an environment and classes. The VM rejects the library if it does
// not support the returned version.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHostBridge::onLoad(vm);
    setHostBridge(&JniHostBridge::instance());
    return JNI_VERSION_1_4;
}

JNIEXPORT int SDL_main(int /*argc*/, char* /*argv*/[]) {
#ifdef __ANDROID__
    // Comes before runPhoneApp so that the game's first host call finds the classes looked up; on
    // failure it only logs, and the game still starts.
    attachHostToActivity();
#endif
    // The content is the APK's assets and the store lives in the app's internal storage.
    return runPhoneApp(PhoneAppConfig{});
}

// The VM binds this by its exported name, which spells out the Java package, class and method, so
// renaming either side alone breaks the call.
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_wx_WeChatManager_nativeOnRewardWX(JNIEnv* /*env*/,
                                                                                 jclass /*cls*/, jint code) {
    HostCallbacks::onRewardWX(int(code));
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MySocialManager_nativeShareSuccess(JNIEnv* /*env*/,
                                                                                  jclass /*cls*/) {
    HostCallbacks::onShareSuccess();
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyAppInterstitial(JNIEnv* /*env*/,
                                                                                        jclass /*cls*/) {
    HostCallbacks::onClickMyAppInterstitial();
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyGameList(JNIEnv* /*env*/,
                                                                                 jclass /*cls*/) {
    HostCallbacks::onClickMyGameList();
}

// The desktop's input script calls the same HostCallbacks function, so changing that affects both
// platforms.
JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickRateDialog(JNIEnv* /*env*/,
                                                                                 jclass /*cls*/) {
    HostCallbacks::onClickRateDialog();
}

}  // extern "C"
