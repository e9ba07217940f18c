// SPDX-License-Identifier: MIT
#include "AndroidHost.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "engine/log.h"
#include "host/jni/JniHostBridge.h"

namespace {

// A JNIEnv belongs to one thread, so the bridge is handed this function to call rather than a
// saved pointer.
JNIEnv* sdlEnv() {
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

}  // namespace

void attachHostToActivity() {
    JniHostBridge::setEnvSource(&sdlEnv);
    JNIEnv* env = sdlEnv();
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());  // a local reference
    if (!env || !activity) {
        engine::logWarning("no activity to reach the host through: host calls are skipped");
        return;
    }
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(activity, getLoader) : nullptr;
    // A failed lookup leaves getLoader null and an exception pending, as does a throwing call; it
    // must be cleared before more JNI calls, and both cases end in the warning below.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        loader = nullptr;
    }
    if (loader) {
        JniHostBridge::lookUpClasses(env, loader);
        env->DeleteLocalRef(loader);
    } else {
        engine::logWarning("the activity has no class loader: host calls are skipped");
    }
    // Local references would otherwise last until SDL_main returns, which is the whole game.
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
}
