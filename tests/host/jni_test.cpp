// SPDX-License-Identifier: MIT
// The JNI bridge against a real Java VM: test host classes (tests/host/java) record every call with the
// thread it ran on and call the game back from their own threads.
#include <jni.h>

#include <thread>

#include "base/MyCCUserDefault.h"
#include "dialogs/GameStartDialog.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"
#include "host/MyAnalytics.h"
#include "host/MySocialManager.h"
#include "host/jni/JniHostBridge.h"
#include "main.h"
#include "shell/AppDelegate.h"
#include "shell/ShellFixture.h"

// The VM needs its own signal handlers; its memory is its own business at exit.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

bool registerNatives(const char* cls, std::vector<JNINativeMethod> methods) {
    jclass klass = gEnv->FindClass(cls);
    if (!klass) return false;
    const bool ok = gEnv->RegisterNatives(klass, methods.data(), jint(methods.size())) == JNI_OK;
    gEnv->DeleteLocalRef(klass);
    return ok;
}

class Jvm : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + OS_TEST_JAVA_CLASSES;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);
        ASSERT_EQ(JNI_OnLoad(gVm, nullptr), JNI_VERSION_1_4);
        auto fn = [](auto f) { return reinterpret_cast<void*>(f); };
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
        ASSERT_TRUE(registerNatives("com/tinkerbox/tool/wx/WeChatManager",
                                    {{const_cast<char*>("nativeOnRewardWX"), const_cast<char*>("(I)V"),
                                      fn(&Java_com_tinkerbox_tool_wx_WeChatManager_nativeOnRewardWX)}}));
    }
};
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

// Calls a static void Java method with no arguments or one int (test helpers of the Java side).
void callJava(const char* cls, const char* method, const char* sig, jint arg = 0) {
    jclass klass = gEnv->FindClass(cls);
    ASSERT_NE(klass, nullptr) << cls;
    jmethodID id = gEnv->GetStaticMethodID(klass, method, sig);
    ASSERT_NE(id, nullptr) << method;
    gEnv->CallStaticVoidMethod(klass, id, arg);
    ASSERT_FALSE(gEnv->ExceptionCheck());
    gEnv->DeleteLocalRef(klass);
}

// The recorded calls, one a line, as UTF-16 so any text compares exactly.
std::u16string takeCalls() {
    jclass klass = gEnv->FindClass("com/tinkerbox/tool/Recorder");
    jmethodID id = gEnv->GetStaticMethodID(klass, "take", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(gEnv->CallStaticObjectMethod(klass, id));
    const jchar* chars = gEnv->GetStringChars(text, nullptr);
    std::u16string out(reinterpret_cast<const char16_t*>(chars), size_t(gEnv->GetStringLength(text)));
    gEnv->ReleaseStringChars(text, chars);
    gEnv->DeleteLocalRef(text);
    gEnv->DeleteLocalRef(klass);
    return out;
}

void setCnUser(bool cn) {
    jclass klass = gEnv->FindClass("com/tinkerbox/tool/AppUtils");
    gEnv->SetStaticBooleanField(klass, gEnv->GetStaticFieldID(klass, "cnUser", "Z"),
                                cn ? JNI_TRUE : JNI_FALSE);
    gEnv->DeleteLocalRef(klass);
}

class JniBridge : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(gVm, nullptr);
        setHostBridge(&JniHostBridge::instance());
        takeCalls();
    }
    void TearDown() override {
        setCnUser(true);
        ShellFixture::TearDown();
    }
    void waitForHostThreads() { callJava("com/tinkerbox/tool/Recorder", "joinHostThreads", "()V"); }
};

TEST_F(JniBridge, CallsLandWithTheirArguments) {
    AppUtilsNS::createGameListWebView("https://example.org/list.html", true);
    AppUtilsNS::showBannerAd(true);
    MyAnalytics::sendEvent("ButtonEvent", "点击", "emoji \xF0\x9F\x8E\xAE", 7);  // a 4-byte UTF-8 character
    GameCenter::reportScore("com.qmv.games.pathlumen.followmode.highscores", 42);
    EXPECT_TRUE(AppUtilsNS::isChineseUser());
    setCnUser(false);
    EXPECT_FALSE(AppUtilsNS::isChineseUser());
    EXPECT_TRUE(GameCenter::isSignedIn());
    EXPECT_EQ(takeCalls(),
              u"AppUtils.createGameListWebView(https://example.org/list.html,true)@main\n"
              u"MyBannerAdManager.showBannerAd(true)@main\n"
              u"MyAnalytics.sendEvent(ButtonEvent,点击,emoji \U0001F3AE,7)@main\n"
              u"GameCenter.postScore(com.qmv.games.pathlumen.followmode.highscores,42)@main\n"
              u"AppUtils.isCnUser()@main\n"
              u"AppUtils.isCnUser()@main\n"
              u"GameCenter.isSignedIn()@main");
}

TEST_F(JniBridge, MissingMethodsBadArgumentsAndJavaExceptionsSkipTheCall) {
    JniHostBridge& bridge = JniHostBridge::instance();
    bool answer = true;
    EXPECT_FALSE(bridge.callStaticVoid("AppUtils", "rateAppirater", "()V", {}));  // no such method
    EXPECT_FALSE(
        bridge.callStaticVoid("AppUtils", "showApp", "(Ljava/lang/String;)V", {"pkg"}));  // other signature
    EXPECT_FALSE(bridge.callStaticVoid("NoSuchClass", "rateApp", "()V", {}));
    EXPECT_FALSE(bridge.callStaticVoid("AppUtils", "rateApp", "()V", {1}));  // args do not fit
    EXPECT_FALSE(bridge.callStaticBool("NoSuchClass", "isCnUser", "()Z", {}, &answer));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(bridge.callStaticVoid("gamecenter/GameCenter", "signIn", "()V", {}));  // throws
    EXPECT_FALSE(gEnv->ExceptionCheck());
    EXPECT_EQ(takeCalls(), u"");

    // The wrappers carry on as if nothing happened.
    AppUtilsNS::rateAppirater();
    GameCenter::signIn();
    AppUtilsNS::rateApp();
    EXPECT_EQ(takeCalls(), u"AppUtils.rateApp()@main");
}

TEST_F(JniBridge, CallsFromAnotherNativeThreadAttachIt) {
    std::thread([] { AppUtilsNS::hideMyGameList(); }).join();
    const std::u16string calls = takeCalls();
    EXPECT_EQ(calls.rfind(u"AppUtils.hideMyGameList()@", 0), 0u);
    EXPECT_EQ(calls.find(u"@main"), std::u16string::npos);
}

TEST_F(JniBridge, CallbacksFromAHostThreadLandOnTheMainThread) {
    auto& director = engine::Director::getInstance();
    setCnUser(false);

    MySocialManager::showShareActivity();
    waitForHostThreads();
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 0);  // posted, not run there
    takeCalls();
    director.step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
    EXPECT_EQ(takeCalls(), u"MyAnalytics.sendEvent(ButtonEvent,Share Success,ShareBtn,1)@main");

    MyCCUserDefault::saveIntForStringKey(KEY_SHARED_FOR_MODE_1, 0);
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
    EXPECT_EQ(takeCalls(), u"");
    director.step(0.016f);
    EXPECT_EQ(takeCalls(),
              u"MyAnalytics.sendEvent(ButtonEvent,Click MyAppInterstitial,MyAppInterstitial,1)@main\n"
              u"MyAnalytics.sendEvent(ButtonEvent,Click MyGameList,MyGameList,1)@main\n"
              u"MyAnalytics.sendEvent(ButtonEvent,Click Rate,RateBtn,1)@main");
}

TEST_F(JniBridge, BackKeyFromAHostThreadIsHandledOnTheMainThread) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameStartDialog::hide();  // in play: the key only clicks and asks for the banner
    takeCalls();
    std::thread([] { Java_com_tinkerbox_tool_GameRenderer_nativeBackPressed(nullptr, nullptr); }).join();
    EXPECT_EQ(takeCalls(), u"");
    auto& director = engine::Director::getInstance();
    director.step(0.016f);
    director.step(0.016f);
    EXPECT_EQ(takeCalls(), u"MyBannerAdManager.showBannerAd(true)@main");
    EXPECT_FALSE(director.isEndRequested());
}

}  // namespace
