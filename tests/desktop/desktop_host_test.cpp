// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DesktopHost.h"

namespace fs = std::filesystem;

namespace {

// Checks how DesktopHost answers the calls the game addresses by Java class, method and signature.
// Fixture puts recorders in place of the browser and the clipboard and sends the call log to a
// temporary file; a test makes its calls, compares the recorders and reads the log last.
// isOpenableUrl, openInBrowser and the config's environment settings are also tested directly.
// Tests that change environment variables put them back at the end, because the whole process
// shares them.
const std::string kShareSig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The callbacks capture `this`, so a Fixture must stay where it was built and not be copied or
// moved.
struct Fixture {
    // The host gets a function for the frame, not a number, so a test can set `frame` after
    // construction and see it in the log.
    explicit Fixture(DesktopHostConfig cfg) : host(cfg, &log, [this] { return frame; }) {
        // The process id keeps test programs running at the same time apart. Fixtures within one
        // process share the path, so a test should read the log of one fixture only.
        path = fs::temp_directory_path() / ("os_desktop_host_" + std::to_string(getpid()) + ".jsonl");
        std::string err;
        EXPECT_TRUE(log.open(path.string(), &err)) << err;
        host.setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The text is recorded even when the copy is made to fail. clipboardWorks is read at each
        // call, so a test can switch it halfway.
        host.setClipboard([this](const std::string& text) {
            clipboard.push_back(text);
            return clipboardWorks;
        });
        host.setShareSuccessHandler([this] { ++shareSuccesses; });
    }
    ~Fixture() { fs::remove(path); }

    // Closes the log before reading so that what was written is in the file. Call it after the
    // last host call of a test.
    std::vector<std::string> lines() {
        log.close();
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    // `log` and `frame` stand before `host` because members are built in this order and destroyed
    // in reverse: the host holds a pointer to the log and must not outlive it.
    desktop::HostLog log;
    uint64_t frame = 0;
    DesktopHost host;
    fs::path path;
    std::vector<std::string> opened, clipboard;
    bool clipboardWorks = true;
    int shareSuccesses = 0;
};

DesktopHostConfig windowConfig() {
    return {};
}

DesktopHostConfig headlessConfig() {
    DesktopHostConfig c;
    c.headless = true;
    return c;
}

}  // namespace

// rateApp opens the game's own store page, showApp the page of the package it is given. cnUser
// switches to the other store, which names the package in a different query parameter.
TEST(DesktopHost, RatingAndStorePagesOpenInTheBrowser) {
    Fixture f(windowConfig());
    EXPECT_TRUE(f.host.callStaticVoid("AppUtils", "rateApp", "()V", {}));
    EXPECT_TRUE(f.host.callStaticVoid("AppUtils", "showApp", "(Ljava/lang/String;)V",
                                      {std::string("com.example.other_game")}));
    ASSERT_EQ(f.opened.size(), 2u);
    EXPECT_EQ(f.opened[0], "https://play.google.com/store/apps/details?id=com.qmv.games.pathglint");
    EXPECT_EQ(f.opened[1], "https://play.google.com/store/apps/details?id=com.example.other_game");

    DesktopHostConfig cn;
    cn.cnUser = true;
    Fixture g(cn);
    g.host.callStaticVoid("AppUtils", "rateApp", "()V", {});
    ASSERT_EQ(g.opened.size(), 1u);
    EXPECT_EQ(g.opened[0], "https://a.app.qq.com/o/simple.jsp?pkgname=com.qmv.games.pathglint");
}

// A package name ends up inside a store address, so anything but dotted identifiers must be
// refused. "a..b" has an empty part, "com.1bad" a part that starts with a digit, and "a?x=1" would
// add to the query.
TEST(DesktopHost, PackageNamesThatAreNotOneOpenNothing) {
    Fixture f(windowConfig());
    for (const char* bad : {"", "--help", "a b", "x;rm -rf ~", "a..b", "com.1bad", "a/../../b", "a?x=1"})
        f.host.callStaticVoid("AppUtils", "showApp", "(Ljava/lang/String;)V", {std::string(bad)});
    EXPECT_TRUE(f.opened.empty());
    // One log line for each name in the list above, so the two change together.
    EXPECT_EQ(f.lines().size(), 8u);  // still logged
}

TEST(DesktopHost, ShareCopiesTextAndLinkThenReportsSuccess) {
    Fixture f(windowConfig());
    f.host.callStaticVoid("MySocialManager", "sendShareReq", kShareSig,
                          {std::string("I just scored 5"), std::string("https://s.example/x"),
                           std::string("image/share_thumbimg.jpg")});
    ASSERT_EQ(f.clipboard.size(), 1u);
    // Text and link are joined by a newline; the image path, the third argument, is left out.
    EXPECT_EQ(f.clipboard[0], "I just scored 5\nhttps://s.example/x");
    EXPECT_EQ(f.shareSuccesses, 1);
    EXPECT_TRUE(f.opened.empty());

    // A share that never reached the clipboard is not a success.
    f.clipboardWorks = false;
    f.host.callStaticVoid("MySocialManager", "sendShareReq", kShareSig,
                          {std::string("t"), std::string("l"), std::string("i")});
    // Still 1 from the first share; a failed copy that counted would make it 2.
    EXPECT_EQ(f.shareSuccesses, 1);
}

// Without a window neither the browser nor the clipboard is touched, yet the share handler runs,
// so a headless game still gets its answer.
TEST(DesktopHost, HeadlessOnlyLogsButShareStillSucceeds) {
    Fixture f(headlessConfig());
    f.frame = 17;
    f.host.callStaticVoid("AppUtils", "rateApp", "()V", {});
    f.host.callStaticVoid("MySocialManager", "sendShareReq", kShareSig,
                          {std::string("t"), std::string("l"), std::string("i")});
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.clipboard.empty());
    EXPECT_EQ(f.shareSuccesses, 1);
    auto lines = f.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is compared, so key order and spacing are part of the log format.
    EXPECT_EQ(lines[0], R"({"frame":17,"class":"AppUtils","method":"rateApp","args":[]})");
    EXPECT_EQ(lines[1],
              R"({"frame":17,"class":"MySocialManager","method":"sendShareReq","args":["t","l","i"]})");
}

// The host knows these calls and returns true, but none may reach the browser or the clipboard.
// Each of the eight leaves one log line.
TEST(DesktopHost, AdsWebViewsAnalyticsAndLeaderboardsStayLocal) {
    Fixture f(windowConfig());
    EXPECT_TRUE(f.host.callStaticVoid("AppUtils", "createWebView", "(Ljava/lang/String;)V",
                                      {std::string("https://web.example/recommend2android.html")}));
    EXPECT_TRUE(f.host.callStaticVoid("AppUtils", "createGameListWebView", "(Ljava/lang/String;Z)V",
                                      {std::string("https://web.example/recommendlistandroid.html"), false}));
    EXPECT_TRUE(f.host.callStaticVoid("AppUtils", "rateAppirater", "()V", {}));
    EXPECT_TRUE(f.host.callStaticVoid("MyScreenAdManager", "showScreenAd", "()V", {}));
    EXPECT_TRUE(f.host.callStaticVoid("MyBannerAdManager", "showBannerAd", "(Z)V", {true}));
    EXPECT_TRUE(f.host.callStaticVoid(
        "MyAnalytics", "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
        {std::string("ButtonEvent"), std::string("Click Rate"), std::string("RateBtn"), 1}));
    EXPECT_TRUE(f.host.callStaticVoid("gamecenter/GameCenter", "postScore", "(Ljava/lang/String;I)V",
                                      {std::string("id"), 3}));
    EXPECT_TRUE(f.host.callStaticVoid("gamecenter/GameCenter", "signIn", "()V", {}));
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.clipboard.empty());
    EXPECT_EQ(f.lines().size(), 8u);
}

TEST(DesktopHost, QueriesAnswerFromTheCommandLine) {
    struct Case {
        bool cnUser, offline;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        DesktopHostConfig cfg;
        cfg.cnUser = c.cnUser;
        cfg.offline = c.offline;
        Fixture f(cfg);
        // Starts as the opposite of the expected answer, so a query that returned true without
        // writing `r` would fail. The isCnUser answer then serves the same purpose for
        // networkStatus: false before an expected true, and the reverse in the second case.
        bool r = !c.cnUser;
        EXPECT_TRUE(f.host.callStaticBool("AppUtils", "isCnUser", "()Z", {}, &r));
        EXPECT_EQ(r, c.cnUser);
        EXPECT_TRUE(f.host.callStaticBool("AppUtils", "networkStatus", "()Z", {}, &r));
        EXPECT_EQ(r, !c.offline);
        r = true;
        EXPECT_TRUE(f.host.callStaticBool("gamecenter/GameCenter", "isSignedIn", "()Z", {}, &r));
        EXPECT_FALSE(r);
    }
}

// A call must match in class, method, signature, argument types and kind of result. A mismatch
// returns false and has no effect beyond its log line, and a failed bool query sets `r` to false.
TEST(DesktopHost, CallsTheJavaHostLacksAreSkippedButLogged) {
    Fixture f(windowConfig());
    bool r = true;
    EXPECT_FALSE(f.host.callStaticVoid("AppUtils", "formatDisk", "()V", {}));
    EXPECT_FALSE(f.host.callStaticVoid("AppUtils", "rateApp", "(I)V", {1}));  // wrong signature
    EXPECT_FALSE(f.host.callStaticVoid("AppUtils", "showApp", "(Ljava/lang/String;)V", {3}));  // wrong arg
    EXPECT_FALSE(f.host.callStaticVoid("AppUtils", "isCnUser", "()Z", {}));  // a query as void
    EXPECT_FALSE(f.host.callStaticBool("AppUtils", "rateApp", "()V", {}, &r));
    EXPECT_FALSE(r);
    EXPECT_TRUE(f.opened.empty());
    EXPECT_EQ(f.lines().size(), 5u);
}

TEST(DesktopHost, OnlyPlainHttpUrlsAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme may be in capitals, but a host must follow it, and spaces or line breaks spoil
    // the address. One that starts with a dash could be taken for an option by the program that
    // opens it.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=a.b", true},
        {"HTTP://example.com", true},
        {"http://example.com:8080/x#y", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"ftp://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;

    Fixture f(windowConfig());
    f.host.callStaticVoid("AppUtils", "createWebView", "(Ljava/lang/String;)V", {std::string("file:///x")});
    EXPECT_TRUE(f.opened.empty());
}

TEST(DesktopHost, BrowserGetsTheUrlAsOneArgumentWithoutAShell) {
    auto dir = fs::temp_directory_path() / ("os_fake_xdg_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto out = dir / "argv.txt";
    auto pwned = dir / "pwned";
    {
        // The enclosing block closes the stream before the script is run, since Linux won't
        // execute a file that is still open for writing. The script writes to a .tmp file and
        // renames it, so the wait below can't find a half-written result.
        std::ofstream s(dir / "xdg-open");
        // It also says where its complaints go: nowhere near the game's terminal.
        s << "#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$(readlink /proc/$$/fd/2)\" > '" << out.string()
          << ".tmp'\nmv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would run the $(touch...) part and create the `pwned` file. The address arriving
    // unchanged and that file staying absent show that no shell read it.
    std::string url = "https://x.example/a?b=1&c=$(touch${IFS}" + pwned.string() + ")`id`";
    EXPECT_TRUE(openInBrowser(url));
    // The script runs in a process of its own, so its result is awaited for up to 200 times 10 ms,
    // or two seconds.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "1|" + url + "|/dev/null");
    EXPECT_FALSE(fs::exists(pwned));

    // No xdg-open at all: reported, not pretended.
    setenv("PATH", dir.string().c_str(), 1);
    // PATH now holds just this directory, so removing the script leaves no xdg-open to find.
    fs::remove(dir / "xdg-open");
    EXPECT_FALSE(openInBrowser("https://x.example/"));
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}

// Only a scheme, a host and an optional port are taken. A path, a user part or another scheme
// leaves the default store in place, and the second store's address doesn't change in any case.
TEST(DesktopHost, StoreHostsComeFromTheEnvironmentOnlyAsPlainOrigins) {
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"https://store.example:8443", "https://store.example:8443"},
        {"http://localhost", "http://localhost"},
        {"https://store.example/evil?x=", "https://play.google.com"},
        {"javascript:alert(1)", "https://play.google.com"},
        {"https://user@store.example", "https://play.google.com"},
    };
    for (const auto& c : cases) {
        setenv("ORBIT_SPRINT_STORE_HOST", c.value, 1);
        DesktopHostConfig cfg;
        cfg.applyEnvironment();
        EXPECT_EQ(cfg.storeHost, c.expected) << c.value;
        EXPECT_EQ(cfg.cnStoreHost, "https://a.app.qq.com");
    }
    // Later tests in this process would otherwise pick up the last value.
    unsetenv("ORBIT_SPRINT_STORE_HOST");
}

// Both signIn and showLeaderboards must call the handler, once each, which makes the 2 below. The
// count staying at 2 afterwards shows that postScore and loginGameCenter don't.
TEST(DesktopHost, TheLeaderboardButtonShowsTheLocalBoard) {
    Fixture f(windowConfig());
    int shown = 0;
    f.host.setLeaderboardHandler([&] { ++shown; });
    // Never signed in, the game asks to sign in; a signed-in host would be asked for a board.
    EXPECT_TRUE(f.host.callStaticVoid("gamecenter/GameCenter", "signIn", "()V", {}));
    EXPECT_TRUE(f.host.callStaticVoid("gamecenter/GameCenter", "showLeaderboards", "(Ljava/lang/String;)V",
                                      {std::string("board")}));
    EXPECT_EQ(shown, 2);
    // Posting a score or logging in shows nothing.
    EXPECT_TRUE(f.host.callStaticVoid("gamecenter/GameCenter", "postScore", "(Ljava/lang/String;I)V",
                                      {std::string("board"), 3}));
    EXPECT_TRUE(f.host.callStaticVoid("gamecenter/GameCenter", "loginGameCenter", "()V", {}));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(f.opened.empty());
}
