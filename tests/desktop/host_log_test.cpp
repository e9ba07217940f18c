// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli/HostLog.h"

using desktop::hostLogLine;
using desktop::jsonString;

// Pins the JSON Lines format of the host log and the way its writer reports failure. The first two
// tests compare exact text from the pure formatters, so a change in key order or escaping fails
// them. The others drive one log through open, write and close against real paths: a failed open
// is reported at once, while failed writes come back from close.
TEST(HostLog, LineHasTheAgreedShape) {
    EXPECT_EQ(hostLogLine(42, "gamecenter/GameCenter", "postScore",
                          {std::string("com.qmv.games.pathlumen.followmode.highscores"), 5}),
              R"({"frame":42,"class":"gamecenter/GameCenter","method":"postScore",)"
              R"("args":["com.qmv.games.pathlumen.followmode.highscores",5]})");
    EXPECT_EQ(hostLogLine(0, "MyBannerAdManager", "showBannerAd", {true}),
              R"({"frame":0,"class":"MyBannerAdManager","method":"showBannerAd","args":[true]})");
    EXPECT_EQ(hostLogLine(7, "MyAnalytics", "startApp", {}),
              R"({"frame":7,"class":"MyAnalytics","method":"startApp","args":[]})");
}

TEST(HostLog, StringsStayValidJson) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\tc\r", R"("a\nb\tc\r")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x1f\x7f", R"("\u001f\u007f")"},
        {"轨道疾跑:12", "\"轨道疾跑:12\""},            // UTF-8 passes through
        {"bad\xff\xc3", R"("bad\ufffd\ufffd")"},       // stray and truncated bytes
        {"\xc0\xaf", R"("\ufffd\ufffd")"},             // overlong '/'
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},   // UTF-16 surrogate
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},  // 4-byte emoji is fine
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(c.in), c.out);
}

TEST(HostLog, WritesOneFlushedLinePerCall) {
    auto path = std::filesystem::temp_directory_path() / "os_host_log_test.jsonl";
    {
        // The inner block ends the log's life before the lines are counted, so the final read sees
        // a finished file.
        desktop::HostLog log;
        std::string err;
        ASSERT_TRUE(log.open(path.string(), &err)) << err;
        log.write(1, "AppUtils", "isCnUser", {});
        // Readable before the log is closed: tests read it while the game runs.
        std::ifstream early(path);
        std::string first;
        std::getline(early, first);
        EXPECT_EQ(first, R"({"frame":1,"class":"AppUtils","method":"isCnUser","args":[]})");
        log.write(2, "AppUtils", "rateApp", {});
    }
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) ++n;
    // Two writes give exactly two lines: the second one appended and neither left a blank line
    // behind.
    EXPECT_EQ(n, 2);
    std::filesystem::remove(path);
}

TEST(HostLog, UnwritablePathIsReported) {
    desktop::HostLog log;
    std::string err;
    EXPECT_FALSE(log.open("/nonexistent-dir/x/log.jsonl", &err));
    EXPECT_NE(err.find("/nonexistent-dir/x/log.jsonl"), std::string::npos) << err;
    log.write(1, "A", "b", {});  // harmless when closed
}

TEST(HostLog, AFileThatCannotTakeTheLinesSaysSo) {
    desktop::HostLog log;
    std::string error;
    ASSERT_TRUE(log.open("/dev/full", &error)) << error;  // opens, but every write fails
    log.write(1, "MyAnalytics", "startApp", {});
    log.write(2, "MyAnalytics", "startApp", {});
    // Neither write returns a status, so close is where a caller learns that lines were lost.
    EXPECT_FALSE(log.close(&error));
    EXPECT_EQ(error, "cannot write host log /dev/full: No space left on device");

    // A log that took every line closes clean.
    const auto path = std::filesystem::temp_directory_path() / "os_host_log_ok.jsonl";
    ASSERT_TRUE(log.open(path.string(), &error)) << error;
    log.write(1, "MyAnalytics", "startApp", {});
    EXPECT_TRUE(log.close(&error));
    // The string still held the /dev/full message before this log was opened, so a successful run
    // also has to clear it.
    EXPECT_EQ(error, "");
    std::filesystem::remove(path);
}
