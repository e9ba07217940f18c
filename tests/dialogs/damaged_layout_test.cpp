// SPDX-License-Identifier: MIT
// A damaged scene file (garbage, truncated, empty, a wrong root) never leaves a dialog missing or without
// its buttons: the built-in layout stands in and one line names the file.
#include <algorithm>
#include <fstream>
#include <functional>

#include "base/MyCCUserDefault.h"
#include "dialog_fixture.h"
#include "dialogs/BallBtn.h"
#include "dialogs/BallList.h"
#include "dialogs/GameBallListDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameStartDialog.h"

using namespace engine;

namespace {

// Feeds damaged scene files to three dialogs and checks that each one still opens and works from
// its built-in layout. Every round writes a broken copy into a folder that is searched first,
// opens the dialog, uses it through real taps, and then inspects the captured log. The last test
// takes away the other content as well, so the built-in layout fails too and nothing may be shown.
// Logs and host calls are cleared before each round, while the listener's counters run on.
struct Listener : GameOverDialogListener, GameStartDialogListener, GameBallListDialogListener {
    void onRestart() override { ++restarts; }
    void onBackMenu() override {}
    void onStart() override {}
    void onShowSetColor() override {}
    void onShowBallList() override { ++ballLists; }
    void onHome() override { ++homes; }
    int restarts = 0, ballLists = 0, homes = 0;
};

// The ways a file gets damaged, each made from the good file's text.
struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> make;
};

// The garbage text needs its length of 20 because it contains NUL bytes. The three cuts and edits
// work on the good text: half the size plus 3 for the first, everything before the menu's line for
// the second.
const Damage kDamages[] = {
    {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe scene 1", 20); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"cut mid-line", [](const std::string& good) { return good.substr(0, good.size() / 2 + 3); }},
    // Cut at a line end the file still reads, but its menu is gone.
    {"cut before the menu", [](const std::string& good) { return good.substr(0, good.find("  Menu ")); }},
    {"root without its class",
     [](const std::string& good) {
         std::string text = good;
         // Removes the attribute from its leading space up to the next space: "a class=B c"
         // becomes "a c". The good text must contain " class=", since erase throws when the start
         // is npos.
         const size_t at = text.find(" class=");
         return text.erase(at, text.find(' ', at + 1) - at);
     }},
};

class DamagedLayoutTest : public dialogs_test::DialogFixture {
  protected:
    void SetUp() override {
        // Has to come first: it opens the empty settings store that the saves below write to.
        DialogFixture::SetUp();
        MyCCUserDefault::saveIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME, 1);
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 10);
        MyCCUserDefault::saveIntForStringKey(KEY_SCORED, 7);
        MyCCUserDefault::saveIntForStringKey("KEY_CAR_HIGH_SCORED", 12);
        setLogSink([this](LogLevel, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before anything it refers to goes away.
        setLogSink(nullptr);
        DialogFixture::TearDown();
    }
    // `file` is found first in a folder of its own, holding `text`.
    void shadow(const std::string& file, const std::string& text) {
        // Inside storeDir, so the base TearDown deletes it with the rest.
        const std::filesystem::path dir = storeDir / "shadow";
        std::filesystem::create_directories((dir / file).parent_path());
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before a dialog reads it.
        std::ofstream(dir / file, std::ios::binary) << text;
        auto& files = FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        // Later calls find the folder already in front and only overwrite the file, so the path is
        // not added twice.
        if (paths.empty() || paths.front() != dir.string()) paths.insert(paths.begin(), dir.string());
        files.setSearchPaths(paths);
    }
    int linesNaming(const std::string& file) const {
        return int(std::count_if(logs.begin(), logs.end(),
                                 [&](const std::string& l) { return l.find(file) != std::string::npos; }));
    }

    Listener listener;
    std::vector<std::string> logs;
};

TEST_F(DamagedLayoutTest, EachDialogFallsBackToItsBuiltInLayoutAndStaysUsable) {
    struct Dialog {
        const char* file;
        std::function<void()> openAndUse;
    } dialogs[] = {
        {GameOverDialog::kSceneFile,
         [this] {
             GameOverDialog::show(root.get(), 202, &listener);
             ASSERT_TRUE(GameOverDialog::sIsShowing);
             GameOverDialog* d = GameOverDialog::sInstance;
             EXPECT_EQ(d->getModeLabel()->getString(), "2CAR MODE");
             EXPECT_EQ(d->getScoreLabel()->getString(), "7");
             EXPECT_EQ(d->getBestScoreLabel()->getString(), "12");
             EXPECT_EQ(host.count("showBannerAd"), 1);  // the refused layout did none of its work
             // The listener outlives the rounds, so the check is on the increase and not on the
             // total.
             const int before = listener.restarts;
             tap(worldPos(d->getRetryBtn()));
             EXPECT_FALSE(GameOverDialog::sIsShowing);
             EXPECT_EQ(listener.restarts, before + 1);
         }},
        {GameStartDialog::kSceneFile,
         [this] {
             // The tap on next below moves to page 1, so each round is put back to page 0 first.
             MyCCUserDefault::saveIntForKey(kSettingModePage, 0);
             GameStartDialog::show(root.get(), 203, &listener);
             ASSERT_TRUE(GameStartDialog::sIsShowing);
             GameStartDialog* d = GameStartDialog::sInstance;
             EXPECT_EQ(d->getModeLayers().size(), 4u);
             tap(worldPos(d->getNextBtn()));
             EXPECT_EQ(d->getCurrentIndex(), 1);
             const int before = listener.ballLists;
             tap(worldPos(d->getShopBtn()));
             EXPECT_EQ(listener.ballLists, before + 1);
             // Closed by hand so that the next damaged copy is met by a newly built dialog.
             GameStartDialog::hide();
         }},
        {GameBallListDialog::kSceneFile,
         [this] {
             GameBallListDialog::show(root.get(), 203, &listener);
             ASSERT_TRUE(GameBallListDialog::sIsShowing);
             frames(1);
             BallBtn* five = GameBallListDialog::sInstance->getBallList()->getBallBtn(5);
             tap(five->convertToWorldSpace(Vec2(87, 57)));
             EXPECT_FALSE(GameBallListDialog::sIsShowing);
             EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), 5);
         }},
    };
    for (const Dialog& dialog : dialogs) {
        // Read before the first shadow of this file; afterwards the same lookup would return the
        // damaged copy. Each kind of damage is then made from this text and not from the previous
        // damage.
        const std::string good = FileUtils::getInstance().getFileData(dialog.file).value_or("");
        ASSERT_FALSE(good.empty()) << dialog.file;
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(dialog.file) + ", " + damage.what);
            shadow(dialog.file, damage.make(good));
            logs.clear();
            host.calls.clear();
            // A failed ASSERT in here leaves only the lambda, so the log checks below still run.
            dialog.openAndUse();
            // An ASSERT because logs.back() needs at least one line.
            ASSERT_EQ(linesNaming(dialog.file), 1);
            EXPECT_NE(logs.back().find("built-in layout"), std::string::npos) << logs.back();
        }
    }
}

TEST_F(DamagedLayoutTest, WhenTheBuiltInLayoutFailsTooNothingIsShownAndOneMoreLineSaysWhy) {
    const std::string good = FileUtils::getInstance().getFileData(GameOverDialog::kSceneFile).value_or("");
    shadow(GameOverDialog::kSceneFile, good.substr(0, good.size() / 2));
    // Content without the buttons' pictures: only the shadowed file is left to find.
    FileUtils::getInstance().setResourceRoot((storeDir / "shadow").string());
    // Replaces the whole list, where shadow() only put its folder in front. The next test's SetUp
    // sets the root and the paths again.
    FileUtils::getInstance().setSearchPaths({(storeDir / "shadow").string()});
    logs.clear();
    GameOverDialog::show(root.get(), 202, &listener);
    EXPECT_FALSE(GameOverDialog::sIsShowing);
    EXPECT_EQ(GameOverDialog::sInstance, nullptr);
    ASSERT_EQ(linesNaming("gameover.ccbi"), 1);
    EXPECT_NE(logs.back().find("built-in layout failed too"), std::string::npos) << logs.back();
    // A dialog that could not be built must leave no banner request behind.
    EXPECT_EQ(host.count("showBannerAd"), 0);
}

}  // namespace
