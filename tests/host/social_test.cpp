// SPDX-License-Identifier: MIT
// Sharing, the recommendation pages, leaderboards and analytics as the host sees them.
#include "base/MyCCUserDefault.h"
#include "engine/message_box.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"
#include "host/HostCallbacks.h"
#include "host/MyAnalytics.h"
#include "host/MySocialManager.h"
#include "shell/ShellFixture.h"

namespace {

// Drives the sharing, leaderboard, analytics and game list wrappers and checks the calls, with
// their arguments, that reach the recording host of ShellFixture. A test first sets what the host
// will answer and what is stored, clears old records where they would blur the count, calls one
// wrapper and then reads the record back. Message boxes do not go through that record: SetUp
// diverts them into messages. Host callbacks take effect only after the director has stepped a
// frame, so tests of them step before they look for the result.
class Social : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            messages.push_back(text + "|" + title);
        });
    }
    // The handler captures this fixture, so it is removed before the fixture goes away.
    void TearDown() override {
        engine::setMessageBoxHandler(nullptr);
        ShellFixture::TearDown();
    }
    // Reads one text argument of the latest call with that name. The call must have been recorded,
    // since the result of last is dereferenced unchecked; a wrong index or a non-text argument
    // throws and fails the test.
    std::string arg(const char* call, size_t i) { return std::get<std::string>(host.last(call)->args.at(i)); }

    std::vector<std::string> messages;
};

// The user's region picks the text and the store link, while the device language picks the mode
// name: mode 1 with best 7 for a Chinese user on an English device starts with "GRAVITY:7;". A
// best of 0 leaves out both score and mode name.
TEST_F(Social, ShareTextsByUserLanguageAndScore) {
    struct Case {
        bool cnUser;
        engine::Language device;
        int mode, best;
        const char *text, *linkStart;
    } cases[] = {
        {false, engine::Language::English, 0, 0,
         "Orbit Sprint is a fast paced endless runner and for the first time your finger is the main "
         "character!",
         "https://play.google.com/store/apps/details?id=com.qmv.games.pathglint"},
        {false, engine::Language::English, 23, 12,
         "I just scored 12 in DUALLINE on Orbit Sprint. It is a fast paced endless runner and for the first "
         "time "
         "your finger is the main character!",
         "https://play.google.com/store/apps/details?id=com.qmv.games.pathglint"},
        // A Chinese user on an English device: Chinese text, English mode name.
        {true, engine::Language::English, 1, 7,
         "GRAVITY:7;一款快节奏的虐心小游合集，你的手指第一次成为主角！",
         "https://a.app.qq.com/o/simple.jsp?pkgname=com.qmv.games.pathglint"},
        {true, engine::Language::Chinese, 26, 0,
         "轨道疾跑,一款快节奏的虐心小游合集，你的手指第一次成为主角！",
         "https://a.app.qq.com/o/simple.jsp?pkgname=com.qmv.games.pathglint"},
    };
    for (const auto& c : cases) {
        host.setChineseUser(c.cnUser);
        engine::setCurrentLanguage(c.device);
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, c.mode);
        // The best score is stored under a key of the mode's own, so the score must go where the
        // share text for that mode looks. The two cases that fall through to the last key both
        // save 0.
        MyCCUserDefault::saveIntForStringKey(c.mode == 23  ? "KEY_DUALLINE_HIGH_SCORED"
                                             : c.mode == 1 ? "KEY_GRAVITY_HIGH_SCORED"
                                                           : "KEY_HIGH_SCORED",
                                             c.best);
        // Drops the calls of the previous case, which would otherwise raise the counts below to 2.
        host.clear();
        MySocialManager::showShareActivity();
        // Asserted, not just expected, because arg needs a recorded call to read from.
        ASSERT_EQ(host.count("MySocialManager.sendShareReq"), 1);
        EXPECT_EQ(arg("MySocialManager.sendShareReq", 0), c.text);
        EXPECT_EQ(arg("MySocialManager.sendShareReq", 1), c.linkStart);
        EXPECT_EQ(arg("MySocialManager.sendShareReq", 2), "image/share_thumbimg.jpg");
        EXPECT_EQ(host.count("MyAnalytics.sendEvent"), 1);
        EXPECT_EQ(arg("MyAnalytics.sendEvent", 1), "Click Share");
    }
}

TEST_F(Social, OfflineShareShowsTheMessageAndSendsNothing) {
    host.setOnline(false);
    engine::setCurrentLanguage(engine::Language::Chinese);
    MySocialManager::showShareActivity();
    // The part after the bar is the title, which is empty here.
    EXPECT_EQ(messages, std::vector<std::string>{"没有网络!|"});
    EXPECT_EQ(host.names(false), std::vector<std::string>{});
}

TEST_F(Social, HostCallbacksRecordSharesOnTheMainThreadOnly) {
    HostCallbacks::onRewardWX(3);  // another result code records nothing
    HostCallbacks::onShareSuccess();
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 0);  // not before the next frame
    engine::Director::getInstance().step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
    // A single event for the two callbacks above shows that code 3 sent none.
    ASSERT_EQ(host.count("MyAnalytics.sendEvent"), 1);
    EXPECT_EQ(arg("MyAnalytics.sendEvent", 1), "Share Success");

    // The flag is cleared so that each following code shows its own effect: 3 leaves it at 0, and
    // 0 sets it to 1.
    MyCCUserDefault::saveIntForStringKey(KEY_SHARED_FOR_MODE_1, 0);
    HostCallbacks::onRewardWX(3);
    engine::Director::getInstance().step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 0);
    HostCallbacks::onRewardWX(0);
    engine::Director::getInstance().step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
}

TEST_F(Social, ButtonEventsCarryTheirFixedValues) {
    struct Case {
        void (*send)();
        const char *action, *label;
    } cases[] = {
        {&MyAnalytics::clickShare, "Click Share", "ShareBtn"},
        {&MyAnalytics::shareSuccess, "Share Success", "ShareBtn"},
        {&MyAnalytics::clickRate, "Click Rate", "RateBtn"},
        {&MyAnalytics::clickMyAppInterstitial, "Click MyAppInterstitial", "MyAppInterstitial"},
        {&MyAnalytics::clickMyGameList, "Click MyGameList", "MyGameList"},
    };
    for (const auto& c : cases) {
        host.clear();
        c.send();
        // Exactly one call per click, which also makes the index below valid.
        ASSERT_EQ(host.calls.size(), 1u);
        const HostCall& call = host.calls[0];
        EXPECT_EQ(call.signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
        EXPECT_EQ(call.args, (std::vector<HostArg>{"ButtonEvent", c.action, c.label, 1}));
    }
}

TEST_F(Social, GameListPageFromTheThirdGameOverDialogWhenOnline) {
    for (int dialog = 1; dialog <= 4; ++dialog) {
        host.clear();
        AppUtilsNS::showMyAdsList(nullptr);
        EXPECT_EQ(host.count("AppUtils.createGameListWebView"), dialog >= 3 ? 1 : 0) << dialog;
    }
    // Four dialogs leave the counter at 2, not 4: it stops growing once the page starts to open.
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingGameListCounter), 2);
    const HostCall* page = host.last("AppUtils.createGameListWebView");
    EXPECT_EQ(page->args,
              (std::vector<HostArg>{"https://games.tinkerbox.com/recommendlistandroid.html", false}));

    // The counter has already reached the point where the page opens, so only the lost connection
    // can hold it back now.
    host.setOnline(false);
    host.clear();
    AppUtilsNS::showMyAdsList(nullptr);
    AppUtilsNS::showMyAppInterstitial();
    EXPECT_EQ(host.names(false), std::vector<std::string>{});
}

TEST_F(Social, LeaderboardOpensWhenSignedInElseSignsIn) {
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 26);
    GameCenter::openCurrentLeaderboard();  // the host gave no answer: not signed in
    EXPECT_EQ(host.names(false), std::vector<std::string>{"gamecenter/GameCenter.signIn"});

    host.answers["gamecenter/GameCenter.isSignedIn"] = true;
    // Forgets the earlier sign-in call, so the next list proves that a signed-in player goes
    // straight to the leaderboard of the current mode.
    host.clear();
    GameCenter::openCurrentLeaderboard();
    EXPECT_EQ(host.names(false), std::vector<std::string>{"gamecenter/GameCenter.showLeaderboards"});
    EXPECT_EQ(arg("gamecenter/GameCenter.showLeaderboards", 0),
              "com.qmv.games.pathlumen.followmode.highscores");
}

// Without a bridge the yes-or-no questions answer false, and sharing takes the offline path.
TEST_F(Social, NoHostSkipsEveryCall) {
    setHostBridge(nullptr);
    EXPECT_FALSE(AppUtilsNS::isChineseUser());
    EXPECT_FALSE(GameCenter::isSignedIn());
    MySocialManager::showShareActivity();  // offline without a host: the message only
    EXPECT_EQ(messages.size(), 1u);
    // Puts the recording host back so that TearDown runs with a bridge in place.
    setHostBridge(&host);
}

}  // namespace
