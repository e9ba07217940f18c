// SPDX-License-Identifier: MIT
#pragma once
// The host bridge on Android: static Java methods of the host classes under "com/tinkerbox/tool/". The
// classes are looked up once, through the activity's class loader, and kept as global references: a
// thread the library attaches sees only the system class loader, where FindClass fails on a device.
// Methods are looked up at every call. A missing class or method (one log line each), arguments that do
// not fit the signature or a Java exception skip the call (false); pending exceptions are always cleared.
#include <jni.h>

#include <array>
#include <string_view>

#include "base/HostBridge.h"

class JniHostBridge : public HostBridge {
  public:
    static constexpr const char* kPackagePath = "com/tinkerbox/tool/";
    // Every class the game calls, relative to kPackagePath.
    static constexpr std::array<std::string_view, 7> kHostClasses = {
        "AppUtils",    "MyScreenAdManager",     "MyBannerAdManager", "MySocialManager",
        "MyAnalytics", "gamecenter/GameCenter", "GameActivity"};

    // The library-load hook's part: keeps the VM (not owned).
    static void onLoad(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Looks the host classes up once through `loader` (a java.lang.ClassLoader; null: FindClass on this
    // thread). Later calls keep the classes found by the first; false when none was found.
    static bool lookUpClasses(JNIEnv* env, jobject loader);
    // The calling thread's environment: from the source set (SDL's, on a phone), else from the VM,
    // attaching the thread when needed; null without either.
    static JNIEnv* getEnv();
    static void setEnvSource(JNIEnv* (*source)());
    // The process-wide bridge instance.
    static JniHostBridge& instance();

    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override;
    bool callStaticBool(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args, bool* result) override;
};
