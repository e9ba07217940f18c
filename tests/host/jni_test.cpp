// SPDX-License-Identifier: MIT
// The JNI bridge against a real Java VM: test host classes (tests/host/java) record every call with the
// thread it ran on and call the game back from their own threads.
#include <jni.h>

#include <algorithm>
#include <thread>

#include "PhoneApp.h"
#include "base/MyCCUserDefault.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"
#include "host/MyAnalytics.h"
#include "host/MySocialManager.h"
#include "host/jni/JniHostBridge.h"
#include "main.h"
#include "shell/ShellFixture.h"

// The VM needs its own signal handlers; its memory is its own business at exit.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer reads this string before main. With handle_segv=0 it installs no SIGSEGV
    // handler of its own, because HotSpot raises and catches that signal in normal running, for
    // null checks in compiled code for example.
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    // Leak reports are dropped only when their allocation stack passes through libjvm.so, so a
    // leak made purely by the test or the game is still reported.
    return "leak:libjvm.so\n";
}

namespace {

// Both are filled in by Jvm::SetUp, once for the whole run.
JavaVM* gVm = nullptr;
// Valid only on the thread that created the VM, the one the tests run on. Another thread has to
// get its own environment through JniHostBridge::getEnv.
JNIEnv* gEnv = nullptr;
jobject gHostLoader = nullptr;  // global reference to the loader of the host classes

// The host classes live behind their own class loader, as an app's do on a device: FindClass on a thread
// the library attached (the system class loader) does not see them.
jobject makeHostLoader(const std::string& dir) {
    // A java.net.URLClassLoader needs an array of URL objects, so the directory is turned into a
    // file: URL first.
    jclass urlClass = gEnv->FindClass("java/net/URL");
    // The slash at the end matters: URLClassLoader reads a URL that ends in one as a directory of
    // classes, and a URL without it as a JAR file.
    jobject url = gEnv->NewObject(urlClass, gEnv->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V"),
                                  gEnv->NewStringUTF(("file:" + dir + "/").c_str()));
    // The third argument is the initial element, so the single slot is already filled and needs no
    // separate store.
    jobjectArray urls = gEnv->NewObjectArray(1, urlClass, url);
    jclass loaderClass = gEnv->FindClass("java/net/URLClassLoader");
    jobject loader =
        gEnv->NewObject(loaderClass, gEnv->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
    // A local reference is valid only on the thread that made it, and Jvm::SetUp hands the loader
    // to another thread, so it is kept as a global one.
    return loader ? gEnv->NewGlobalRef(loader) : nullptr;
}

// A host class by its slash name, through the host loader (a local reference).
jclass hostClass(const char* name) {
    std::string dotted(name);
    // Class.forName takes dotted names where FindClass takes slashes:
    // "com/tinkerbox/tool/AppUtils" becomes "com.tinkerbox.tool.AppUtils".
    for (char& c : dotted) c = c == '/' ? '.' : c;
    jclass classClass = gEnv->FindClass("java/lang/Class");
    jmethodID forName = gEnv->GetStaticMethodID(
        classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
    jstring text = gEnv->NewStringUTF(dotted.c_str());
    // JNI_TRUE also initialises the class, so its static fields have their starting values before
    // a test sets them.
    auto klass =
        static_cast<jclass>(gEnv->CallStaticObjectMethod(classClass, forName, text, JNI_TRUE, gHostLoader));
    // A class that is not found leaves an exception pending, and most JNI calls are not allowed
    // until it is cleared. The caller then gets null, which registerNatives and callJava check.
    if (gEnv->ExceptionCheck()) gEnv->ExceptionClear();
    // The test never returns to Java, where the VM would free local references by itself, so the
    // helpers used over and over delete theirs.
    gEnv->DeleteLocalRef(text);
    gEnv->DeleteLocalRef(classClass);
    return klass;
}

// Binds C++ functions to native Java methods by address, so the VM need not look up exported
// symbols. The result is false when the class is not found or when a name and signature do not
// match a native method of it.
bool registerNatives(const char* cls, std::vector<JNINativeMethod> methods) {
    jclass klass = hostClass(cls);
    if (!klass) return false;
    const bool ok = gEnv->RegisterNatives(klass, methods.data(), jint(methods.size())) == JNI_OK;
    gEnv->DeleteLocalRef(klass);
    return ok;
}

// The body of LibraryLoad.onLoad. Entering JNI_OnLoad from a native method of a host class gives
// FindClass the loader of that class, as when an app's Java code loads the library.
jint JNICALL loadLibrary(JNIEnv* /*env*/, jclass /*cls*/) {
    return JNI_OnLoad(gVm, nullptr);
}

// Starts the one VM that all tests here share. There is no TearDown, because HotSpot cannot create
// a second VM in a process after the first is destroyed. The order in SetUp counts: VM, host
// loader, JNI_OnLoad, class lookup, then the natives that Java calls back.
class Jvm : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + OS_TEST_SYSTEM_CLASSPATH;
        // The options point into classPath, which therefore has to live until JNI_CreateJavaVM
        // returns. -Xrs keeps the VM from taking over signals such as SIGINT and SIGTERM, so they
        // still act on the test process.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // The creating thread becomes the Java thread named "main", which is why calls made
        // straight from a test are recorded with "@main".
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);
        gHostLoader = makeHostLoader(OS_TEST_JAVA_CLASSES);
        ASSERT_NE(gHostLoader, nullptr);
        // Guards the premise of the thread test below: if the system loader could find the host
        // classes, a lookup with the wrong loader would go unnoticed.
        ASSERT_EQ(gEnv->FindClass("com/tinkerbox/tool/AppUtils"), nullptr);  // not on the system path
        // The failed FindClass left an exception pending, which has to go before the next JNI
        // call.
        gEnv->ExceptionClear();

        // JNINativeMethod holds a void*, whatever the signature of the function.
        auto fn = [](auto f) { return reinterpret_cast<void*>(f); };
        // This comes before the call to onLoad, which would otherwise throw UnsatisfiedLinkError.
        ASSERT_TRUE(
            registerNatives("com/tinkerbox/tool/LibraryLoad",
                            {{const_cast<char*>("onLoad"), const_cast<char*>("()I"), fn(&loadLibrary)}}));
        jclass load = hostClass("com/tinkerbox/tool/LibraryLoad");
        ASSERT_EQ(gEnv->CallStaticIntMethod(load, gEnv->GetStaticMethodID(load, "onLoad", "()I")),
                  JNI_VERSION_1_4);
        gEnv->DeleteLocalRef(load);
        // As SDL's thread does at start, through the activity's class loader: on a thread of our own, where
        // FindClass sees only the system class loader.
        bool found = false;
        // The join makes the result visible here before it is asserted.
        std::thread([&] {
            found = JniHostBridge::lookUpClasses(JniHostBridge::getEnv(), gHostLoader);
        }).join();
        ASSERT_TRUE(found);

        ASSERT_TRUE(registerNatives("com/tinkerbox/tool/MySocialManager",
                                    {{const_cast<char*>("nativeShareSuccess"), const_cast<char*>("()V"),
                                      fn(&Java_com_tinkerbox_tool_MySocialManager_nativeShareSuccess)}}));
        ASSERT_TRUE(
            registerNatives("com/tinkerbox/tool/MyAnalytics",
                            {{const_cast<char*>("nativeClickMyAppInterstitial"), const_cast<char*>("()V"),
                              fn(&Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyAppInterstitial)},
                             {const_cast<char*>("nativeClickMyGameList"), const_cast<char*>("()V"),
                              fn(&Java_com_tinkerbox_tool_MyAnalytics_nativeClickMyGameList)},
                             {const_cast<char*>("nativeClickRateDialog"), const_cast<char*>("()V"),
                              fn(&Java_com_tinkerbox_tool_MyAnalytics_nativeClickRateDialog)}}));
        // The only callback with an argument: (I)V passes one int, the reward code.
        ASSERT_TRUE(registerNatives("com/tinkerbox/tool/wx/WeChatManager",
                                    {{const_cast<char*>("nativeOnRewardWX"), const_cast<char*>("(I)V"),
                                      fn(&Java_com_tinkerbox_tool_wx_WeChatManager_nativeOnRewardWX)}}));
    }
};
// GoogleTest takes ownership of the environment. The constant exists only so that registration
// happens during static initialisation, before the tests are run.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

// Calls a static void Java method with no arguments or one int (test helpers of the Java side).
void callJava(const char* cls, const char* method, const char* sig, jint arg = 0) {
    // A failed ASSERT leaves only this helper, and the calling test goes on with the failure
    // recorded.
    jclass klass = hostClass(cls);
    ASSERT_NE(klass, nullptr) << cls;
    jmethodID id = gEnv->GetStaticMethodID(klass, method, sig);
    ASSERT_NE(id, nullptr) << method;
    // The argument is passed even for "()V"; the VM reads as many as the signature names, so it is
    // ignored there.
    gEnv->CallStaticVoidMethod(klass, id, arg);
    ASSERT_FALSE(gEnv->ExceptionCheck());
    gEnv->DeleteLocalRef(klass);
}

// The recorded calls, one a line, as UTF-16 so any text compares exactly.
std::u16string takeCalls() {
    // The tests count on take to empty the record as well: takeCalls() with its result dropped is
    // how they discard earlier calls.
    jclass klass = hostClass("com/tinkerbox/tool/Recorder");
    jmethodID id = gEnv->GetStaticMethodID(klass, "take", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(gEnv->CallStaticObjectMethod(klass, id));
    // GetStringUTFChars would give Java's modified UTF-8, which writes U+1F3AE as two surrogates
    // of three bytes each instead of one four-byte character.
    const jchar* chars = gEnv->GetStringChars(text, nullptr);
    // The characters need not end in a zero, so the length is asked for separately, and the copy
    // is made before they are released.
    std::u16string out(reinterpret_cast<const char16_t*>(chars), size_t(gEnv->GetStringLength(text)));
    gEnv->ReleaseStringChars(text, chars);
    gEnv->DeleteLocalRef(text);
    gEnv->DeleteLocalRef(klass);
    return out;
}

// What the test host answers to AppUtils.isCnUser ("cnUser") and AppUtils.networkStatus ("online").
void setHostAnswer(const char* field, bool value) {
    // The answers are static fields in Java and outlive a test, so JniBridge::TearDown sets both
    // back to true.
    jclass klass = hostClass("com/tinkerbox/tool/AppUtils");
    gEnv->SetStaticBooleanField(klass, gEnv->GetStaticFieldID(klass, field, "Z"),
                                value ? JNI_TRUE : JNI_FALSE);
    gEnv->DeleteLocalRef(klass);
}
void setCnUser(bool cn) {
    setHostAnswer("cnUser", cn);
}

class JniBridge : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(gVm, nullptr);
        // Set after the base fixture's SetUp, so that the real bridge is the one in place when the
        // test body runs.
        setHostBridge(&JniHostBridge::instance());
        engine::setMessageBoxHandler(showHostMessageBox);
        // Drops whatever was recorded before this test, so each expectation starts from an empty
        // record.
        takeCalls();
    }
    void TearDown() override {
        setCnUser(true);
        setHostAnswer("online", true);
        engine::setMessageBoxHandler(nullptr);
        ShellFixture::TearDown();
    }
    void waitForHostThreads() { callJava("com/tinkerbox/tool/Recorder", "joinHostThreads", "()V"); }
};

TEST_F(JniBridge, CallsLandWithTheirArguments) {
    AppUtilsNS::createGameListWebView("https://example.org/list.html", true);
    AppUtilsNS::showBannerAd(true);
    // The bytes F0 9F 8E AE are U+1F3AE. NewStringUTF expects modified UTF-8, which has no
    // four-byte form, so this argument shows whether the bridge converts the text properly.
    MyAnalytics::sendEvent("ButtonEvent", "点击", "emoji \xF0\x9F\x8E\xAE", 7);  // a 4-byte UTF-8 character
    GameCenter::reportScore("com.qmv.games.pathlumen.followmode.highscores", 42);
    EXPECT_TRUE(AppUtilsNS::isChineseUser());
    setCnUser(false);
    EXPECT_FALSE(AppUtilsNS::isChineseUser());
    EXPECT_TRUE(GameCenter::isSignedIn());
    // The two isCnUser lines show that the host is asked at each call, so a changed answer takes
    // effect at once.
    EXPECT_EQ(takeCalls(),
              u"AppUtils.createGameListWebView(https://example.org/list.html,true)@main\n"
              u"MyBannerAdManager.showBannerAd(true)@main\n"
              u"MyAnalytics.sendEvent(ButtonEvent,点击,emoji \U0001F3AE,7)@main\n"
              u"GameCenter.postScore(com.qmv.games.pathlumen.followmode.highscores,42)@main\n"
              u"AppUtils.isCnUser()@main\n"
              u"AppUtils.isCnUser()@main\n"
              u"GameCenter.isSignedIn()@main");

    // Sharing offline tells the player through the host's message box.
    setHostAnswer("online", false);
    MySocialManager::showShareActivity();
    EXPECT_EQ(takeCalls(),
              u"AppUtils.networkStatus()@main\n"
              u"GameActivity.showMessageBox(No internet connection!,)@main");
}

TEST_F(JniBridge, MissingMethodsBadArgumentsAndJavaExceptionsSkipTheCall) {
    std::vector<std::string> warnings;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { warnings.push_back(line); });
    JniHostBridge& bridge = JniHostBridge::instance();
    // Starts as true, so that the false expected below can only have been written by the failing
    // call.
    bool answer = true;
    EXPECT_FALSE(bridge.callStaticVoid("AppUtils", "rateAppirater", "()V", {}));  // no such method
    EXPECT_FALSE(
        bridge.callStaticVoid("AppUtils", "showApp", "(Ljava/lang/String;)V", {"pkg"}));  // other signature
    EXPECT_FALSE(bridge.callStaticVoid("NoSuchClass", "rateApp", "()V", {}));
    EXPECT_FALSE(bridge.callStaticVoid("AppUtils", "rateApp", "()V", {1}));  // args do not fit
    EXPECT_FALSE(bridge.callStaticBool("NoSuchClass", "isCnUser", "()Z", {}, &answer));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(bridge.callStaticVoid("gamecenter/GameCenter", "signIn", "()V", {}));  // throws
    // The bridge has to clear what signIn threw, or the next JNI call on this thread would run
    // with an exception pending.
    EXPECT_FALSE(gEnv->ExceptionCheck());
    EXPECT_EQ(takeCalls(), u"");

    // The wrappers carry on as if nothing happened.
    AppUtilsNS::rateAppirater();
    // Throws again, yet the rateApp call after it must still land.
    GameCenter::signIn();
    AppUtilsNS::rateApp();
    // The third use of this class name, after two different methods, so the count below shows that
    // a missing class is reported once and not once per method.
    bridge.callStaticVoid("NoSuchClass", "rateApp", "()V", {});
    EXPECT_EQ(takeCalls(), u"AppUtils.rateApp()@main");
    // The sink refers to the local vector, so it is removed before the vector goes.
    engine::setLogSink(nullptr);

    // A host that lacks something is told once, not at every call.
    for (const char* missing : {"rateAppirater", "showApp", "NoSuchClass"}) {
        const auto count = std::count_if(warnings.begin(), warnings.end(), [&](const std::string& line) {
            return line.find(missing) != std::string::npos;
        });
        EXPECT_EQ(count, 1) << missing;
    }
}

TEST_F(JniBridge, CallsFromANativeThreadUseTheClassesFoundThroughTheLoader) {
    // Both start opposite to what is expected, so a thread that stops early fails the test.
    bool foundByName = true, cnUser = false;
    std::thread([&] {
        JNIEnv* env = JniHostBridge::getEnv();  // attaches this thread
        ASSERT_NE(env, nullptr);
        // An attached thread has no Java caller, so FindClass falls back to the system class
        // loader.
        jclass byName = env->FindClass("com/tinkerbox/tool/AppUtils");  // what a device does here
        foundByName = byName != nullptr;
        env->ExceptionClear();
        AppUtilsNS::hideMyGameList();
        cnUser = AppUtilsNS::isChineseUser();
    }).join();
    EXPECT_FALSE(foundByName);
    EXPECT_TRUE(cnUser);
    const std::u16string calls = takeCalls();
    // rfind from position 0 tests for a prefix. The name of the attached thread is left open; only
    // "main" is ruled out.
    EXPECT_EQ(calls.rfind(u"AppUtils.hideMyGameList()@", 0), 0u);
    EXPECT_NE(calls.find(u"\nAppUtils.isCnUser()@"), std::u16string::npos);
    EXPECT_EQ(calls.find(u"@main"), std::u16string::npos);
}

TEST_F(JniBridge, CallbacksFromAHostThreadLandOnTheMainThread) {
    auto& director = engine::Director::getInstance();
    setCnUser(false);

    MySocialManager::showShareActivity();
    waitForHostThreads();
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 0);  // posted, not run there
    // Discards what the share itself recorded, leaving only what the posted task does.
    takeCalls();
    director.step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
    EXPECT_EQ(takeCalls(), u"MyAnalytics.sendEvent(ButtonEvent,Share Success,ShareBtn,1)@main");

    // Back to 0, so that the next reward can be told from this one.
    MyCCUserDefault::saveIntForStringKey(KEY_SHARED_FOR_MODE_1, 0);
    // Code 4 must grant nothing, while code 0 below does.
    callJava("com/tinkerbox/tool/wx/WeChatManager", "rewardFromHostThread", "(I)V", 4);
    waitForHostThreads();
    director.step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 0);
    callJava("com/tinkerbox/tool/wx/WeChatManager", "rewardFromHostThread", "(I)V", 0);
    waitForHostThreads();
    director.step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
    takeCalls();

    callJava("com/tinkerbox/tool/MyAnalytics", "clickAllFromHostThread", "()V");
    waitForHostThreads();
    // Still empty: the clicks wait for the director, and a single step then delivers all three.
    EXPECT_EQ(takeCalls(), u"");
    director.step(0.016f);
    EXPECT_EQ(takeCalls(),
              u"MyAnalytics.sendEvent(ButtonEvent,Click MyAppInterstitial,MyAppInterstitial,1)@main\n"
              u"MyAnalytics.sendEvent(ButtonEvent,Click MyGameList,MyGameList,1)@main\n"
              u"MyAnalytics.sendEvent(ButtonEvent,Click Rate,RateBtn,1)@main");
}

}  // namespace
