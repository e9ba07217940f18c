// SPDX-License-Identifier: MIT
#include "host/jni/JniHostBridge.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string_view>
#include <type_traits>

#include "engine/log.h"

namespace {

// Set by onLoad and read by getEnv from any thread. The VM pointer may be shared between threads;
// a JNIEnv may not, so none is cached.
std::atomic<JavaVM*> gVm{nullptr};
// When set, getEnv asks this function instead of the VM; null means the normal path.
std::atomic<JNIEnv* (*)()> gEnvSource{nullptr};
// Global references, one per host class (null: not found at load); written once, read from any thread.
std::array<std::atomic<jclass>, JniHostBridge::kHostClasses.size()> gClasses{};
std::atomic<bool> gClassesLoaded{false};

// A host that lacks a class or method would otherwise log it at every frame that calls it.
void warnOnce(const std::string& what, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    {
        // The lock covers only the set, so the message is logged without holding up other threads.
        std::lock_guard<std::mutex> lock(mutex);
        if (!warned.insert(what).second) return;
    }
    engine::logWarning(message);
}

// The cached class, or null (warned once) when the host lacks it or it is not one of the host classes.
jclass hostClass(const std::string& cls) {
    // Slot k of gClasses belongs to name k of kHostClasses. A known class that was not found
    // returns null without a message, as lookUpClasses has already logged it.
    for (size_t k = 0; k < JniHostBridge::kHostClasses.size(); ++k) {
        if (JniHostBridge::kHostClasses[k] == cls) return gClasses[k].load(std::memory_order_acquire);
    }
    warnOnce(cls, "host class " + std::string(JniHostBridge::kPackagePath) + cls +
                      " is not one the library looks up: its calls are skipped");
    return nullptr;
}

// UTF-8 to UTF-16 for NewString: the VM's own "modified UTF-8" rejects what standard UTF-8 allows (4-byte
// sequences, NUL), and malformed bytes must not reach it. Bad sequences become U+FFFD.
std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: one to three bytes give at most one UTF-16 unit, and four bytes give
    // two.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            len = 0;  // stray continuation or invalid lead byte
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len. It rejects overlong forms
        // such as C0 80 for NUL; the same test refuses surrogates and values above 0x10FFFF.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += u'\uFFFD';
            // Skips one byte only, so a valid character right after a broken one is kept. A
            // cut-off E2 82 therefore yields two replacement characters.
            i += 1;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D
            // and lower bits 0x200 give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

// Splits "(Ljava/lang/String;IZ)V" into parameter codes ('S' string, 'I', 'Z') and the return code.
bool parseSignature(const std::string& sig, std::string& params, char& ret) {
    // Codes are appended, so params must come in empty. "(Ljava/lang/String;I)V" gives "SI" and
    // 'V'.
    if (sig.empty() || sig[0] != '(') return false;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        if (sig[i] == 'I' || sig[i] == 'Z') {
            params += sig[i++];
        } else if (sig.compare(i, 18, "Ljava/lang/String;") == 0) {
            params += 'S';
            i += 18;
        } else {
            return false;  // kinds the game never passes
        }
    }
    // Exactly one character must follow the closing bracket, which refuses a missing bracket as
    // well as object return types. Whether that character fits is for callStatic to decide.
    if (i + 2 != sig.size()) return false;
    ret = sig[i + 1];
    return true;
}

// The NDK declares the attach call with JNIEnv**, the desktop VM with void**.
template <class VM>
jint attachThread(VM* vm, JNIEnv** env) {
    // Being in a template, the branch not taken is never compiled for the actual VM type, so
    // either header builds.
    if constexpr (std::is_invocable_v<decltype(&VM::AttachCurrentThread), VM*, JNIEnv**, void*>)
        return vm->AttachCurrentThread(env, nullptr);
    else
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

// Tells whether an exception was pending, so a caller can clear it and treat the step as failed in
// one test.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// One call with its lookups and local references; `ret` is 'V' or 'Z'.
bool callStatic(const std::string& cls, const std::string& method, const std::string& signature,
                const std::vector<HostArg>& args, char wantRet, bool* boolResult) {
    // The signature and arguments are checked before the VM is touched: the call below takes
    // untyped jvalue unions, and a wrong kind would be read as something else.
    std::string params;
    char ret = 0;
    if (!parseSignature(signature, params, ret) || ret != wantRet || params.size() != args.size()) {
        engine::logWarning("host call " + cls + "." + method + signature + ": arguments do not fit, skipped");
        return false;
    }
    for (size_t k = 0; k < args.size(); ++k) {
        const bool fits = (params[k] == 'S' && std::holds_alternative<std::string>(args[k])) ||
                          (params[k] == 'I' && std::holds_alternative<int>(args[k])) ||
                          (params[k] == 'Z' && std::holds_alternative<bool>(args[k]));
        if (!fits) {
            engine::logWarning("host call " + cls + "." + method + signature +
                               ": arguments do not fit, skipped");
            return false;
        }
    }

    JNIEnv* env = JniHostBridge::getEnv();
    if (!env) return false;
    // JNI forbids most calls while an exception is pending, including the lookups below.
    clearException(env);

    jclass klass = hostClass(cls);
    if (!klass) return false;
    jmethodID id = env->GetStaticMethodID(klass, method.c_str(), signature.c_str());
    if (!id || clearException(env)) {
        const std::string name = std::string(JniHostBridge::kPackagePath) + cls + "." + method + signature;
        warnOnce(name, "host method " + name + " not found: its calls are skipped");
        return false;
    }

    std::vector<jvalue> values(args.size());
    // Remembers the created strings so that they can be released even when a later one fails.
    std::vector<jstring> strings;
    bool made = true;
    for (size_t k = 0; k < args.size() && made; ++k) {
        if (const auto* s = std::get_if<std::string>(&args[k])) {
            const std::u16string text = toUtf16(*s);
            // The length is passed explicitly, so a NUL inside the text does not end it.
            jstring js = env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
            if (!js || clearException(env)) {
                made = false;
                break;
            }
            strings.push_back(js);
            values[k].l = js;
        } else if (const auto* i = std::get_if<int>(&args[k])) {
            values[k].i = jint(*i);
        } else {
            values[k].z = std::get<bool>(args[k]) ? JNI_TRUE : JNI_FALSE;
        }
    }

    bool called = false;
    // If a string could not be made, the call is skipped, but the cleanup below still runs.
    if (made) {
        if (wantRet == 'Z') {
            const jboolean r = env->CallStaticBooleanMethodA(klass, id, values.data());
            // After an exception the returned value means nothing, so it counts as false.
            called = !clearException(env);
            if (boolResult) *boolResult = called && r == JNI_TRUE;
        } else {
            env->CallStaticVoidMethodA(klass, id, values.data());
            called = !clearException(env);
        }
    }
    // A natively attached thread has no Java frame whose return would free these references, so
    // they would pile up with every call.
    for (jstring js : strings) env->DeleteLocalRef(js);
    return called;
}

}  // namespace

void JniHostBridge::onLoad(JavaVM* vm) {
    gVm.store(vm);
    // The environment is fetched only as a check and then dropped, since it belongs to the loading
    // thread.
    void* raw = nullptr;
    if (!vm || vm->GetEnv(&raw, JNI_VERSION_1_4) != JNI_OK)
        engine::logWarning("library loaded without a Java environment: host calls are skipped");
}

namespace {

// A class by its slash name through a java.lang.ClassLoader (a local reference, or null).
jclass loadThrough(JNIEnv* env, jobject loader, const std::string& path) {
    // FindClass wants slashes and loadClass wants dots. On a natively attached thread FindClass
    // usually sees only system classes, which is why a loader can be passed in.
    if (!loader) return env->FindClass(path.c_str());
    std::string dotted = path;
    for (char& c : dotted) c = c == '/' ? '.' : c;
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (!loadClass || clearException(env)) return nullptr;
    jstring name = env->NewStringUTF(dotted.c_str());
    if (!name || clearException(env)) return nullptr;
    auto klass = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    env->DeleteLocalRef(name);
    return klass;
}

}  // namespace

bool JniHostBridge::lookUpClasses(JNIEnv* env, jobject loader) {
    if (!env) return false;
    // Only the first caller with an environment does the lookup; a null one returned above and
    // does not use up the attempt.
    if (gClassesLoaded.exchange(true)) return true;
    clearException(env);
    bool any = false;
    for (size_t k = 0; k < kHostClasses.size(); ++k) {
        const std::string path = std::string(kPackagePath) + std::string(kHostClasses[k]);
        jclass local = loadThrough(env, loader, path);
        if (!local || clearException(env)) {
            if (local) env->DeleteLocalRef(local);
            engine::logWarning("host class " + path + " not found: its calls are skipped");
            // A missing class leaves its slot null and the search goes on, so the other classes
            // still work.
            continue;
        }
        // The local reference is valid only on this thread during this call; the global one can be
        // used later from any thread.
        gClasses[k].store(static_cast<jclass>(env->NewGlobalRef(local)), std::memory_order_release);
        env->DeleteLocalRef(local);
        any = true;
    }
    return any;
}

void JniHostBridge::setEnvSource(JNIEnv* (*source)()) {
    gEnvSource.store(source);
}

JavaVM* JniHostBridge::getJavaVM() {
    return gVm.load();
}

JNIEnv* JniHostBridge::getEnv() {
    // A source that is set takes over completely: no attaching or detaching happens here.
    if (auto source = gEnvSource.load()) return source();
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    // This thread was attached already, so whoever attached it also detaches it.
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (attachThread(vm, &attached) != JNI_OK) return nullptr;
    // A thread we attached is detached when it ends, or the VM would wait for it forever on shutdown.
    struct Detacher {
        JavaVM* vm = nullptr;
        ~Detacher() {
            if (vm) vm->DetachCurrentThread();
        }
    };
    thread_local Detacher detacher;
    // Set only after a successful attach, so the destructor leaves other threads alone. Later
    // calls on this thread return early at JNI_OK and do not attach again.
    detacher.vm = vm;
    return attached;
}

JniHostBridge& JniHostBridge::instance() {
    static JniHostBridge bridge;
    return bridge;
}

// True only when the method ran without an exception. The signature must end in V, or the call is
// skipped with a warning.
bool JniHostBridge::callStaticVoid(const std::string& cls, const std::string& method,
                                   const std::string& signature, const std::vector<HostArg>& args) {
    return callStatic(cls, method, signature, args, 'V', nullptr);
}

bool JniHostBridge::callStaticBool(const std::string& cls, const std::string& method,
                                   const std::string& signature, const std::vector<HostArg>& args,
                                   bool* result) {
    // Cleared first because callStatic leaves it untouched when it gives up early. A false result
    // can thus mean "no" or "not called"; the return value tells which.
    if (result) *result = false;
    return callStatic(cls, method, signature, args, 'Z', result);
}
