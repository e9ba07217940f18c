// SPDX-License-Identifier: MIT
#include "main.h"

#include <atomic>
#include <memory>

#include "base/HostBridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/message_box.h"
#include "engine/notification.h"
#include "engine/texture.h"
#include "host/HostCallbacks.h"
#include "host/jni/JniHostBridge.h"
#include "shell/AppDelegate.h"

namespace {

// Created by a renderer start, gone once the game has ended; the host may keep the process for a later
// activity, whose renderer start launches the game afresh.
std::unique_ptr<AppDelegate> gApp;
// Counts launches and ends: a back key pressed while the ended game's activity closes must not reach the
// game that a later activity launches in the same process (it would close at once).
std::atomic<unsigned> gLife{0};

// The back key on the start menu asked the director to end: tear the game down and let the host close.
void endGame() {
    engine::Audio::getInstance().stopBackgroundMusic();
    engine::Audio::getInstance().stopAllEffects();
    engine::Director::getInstance().reset();
    gApp.reset();
    gLife.fetch_add(1);
    if (HostBridge* host = getHostBridge()) host->callStaticVoid("GameRenderer", "finishActivity", "()V", {});
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHostBridge::onLoad(vm);
    setHostBridge(&JniHostBridge::instance());
    // The engine only logs a message box; on a phone the player must see it.
    engine::setMessageBoxHandler([](const std::string& text, const std::string& title) {
        if (HostBridge* host = getHostBridge())
            host->callStaticVoid("GameRenderer", "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
                                 {text, title});
    });
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeInit(JNIEnv* /*env*/, jclass /*cls*/,
                                                                       jint w, jint h) {
    auto& director = engine::Director::getInstance();
    if (!gApp) {
        director.setFrameSize(float(w), float(h));
        gLife.fetch_add(1);
        gApp = std::make_unique<AppDelegate>();
        gApp->applicationDidFinishLaunching();
        return;
    }
    // Textures keep their pixels and upload on first draw, so a new context only needs the notice.
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeRender(JNIEnv* /*env*/, jclass /*cls*/) {
    if (!gApp) return;  // frames before the launch or while the finished activity closes
    auto& director = engine::Director::getInstance();
    director.step(float(director.getAnimationInterval()));
    if (director.isEndRequested()) endGame();
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeOnPause(JNIEnv* /*env*/, jclass /*cls*/) {
    if (gApp) gApp->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeOnResume(JNIEnv* /*env*/, jclass /*cls*/) {
    if (gApp) gApp->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_GameRenderer_nativeBackPressed(JNIEnv* /*env*/,
                                                                              jclass /*cls*/) {
    // The input queue belongs to the main thread; the host may report the key from its UI thread.
    const unsigned life = gLife.load();
    engine::Director::getInstance().post([life] {
        if (life == gLife.load()) engine::Director::getInstance().queueBackKey();
    });
}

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

JNIEXPORT void JNICALL Java_com_tinkerbox_tool_MyAnalytics_nativeClickRateDialog(JNIEnv* /*env*/,
                                                                                 jclass /*cls*/) {
    HostCallbacks::onClickRateDialog();
}

}  // extern "C"
