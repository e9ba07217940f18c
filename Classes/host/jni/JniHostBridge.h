// SPDX-License-Identifier: MIT
#pragma once
// The host bridge on Android: static Java methods under "com/tinkerbox/tool/", looked up by class, name
// and signature at every call. A lookup that fails, arguments that do not fit the signature or a Java
// exception skip the call (false); pending exceptions are always cleared.
#include <jni.h>

#include "base/HostBridge.h"

class JniHostBridge : public HostBridge {
  public:
    static constexpr const char* kPackagePath = "com/tinkerbox/tool/";

    // The VM handed over by the library-load hook. Not owned.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread to the VM when needed; null without a VM.
    static JNIEnv* getEnv();
    // The process-wide bridge instance.
    static JniHostBridge& instance();

    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override;
    bool callStaticBool(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args, bool* result) override;
};
