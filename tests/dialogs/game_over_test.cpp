// SPDX-License-Identifier: MIT
// The game over dialog: texts in the device language, buttons, sharing texts through the host.
#include <regex>
#include <sstream>

#include "base/MyCCUserDefault.h"
#include "dialog_fixture.h"
#include "dialogs/GameOverDialog.h"

using namespace engine;
using dialogs_test::ProbeLayer;

namespace {

// Drives the game over dialog as a player would and checks its labels, layout, host calls and
// listener callbacks. The dialog gets no scores as arguments: open() writes the mode, score and
// best score to the user store, shows the dialog, runs a frame and returns the live instance. The
// tests then read the labels or tap the buttons, and look at the counters of this listener and the
// calls recorded by the fake host. The order matters: language, screen size and host answers are
// set before open().
struct OverListener : GameOverDialogListener {
    void onRestart() override { ++restarts; }
    void onBackMenu() override { ++menus; }
    int restarts = 0, menus = 0;
};

class GameOverTest : public dialogs_test::DialogFixture {
  protected:
    // Stores the values first, because show() takes only the parent, a number and the listener.
    // With a null bestKey no best score is written and best is ignored, so the dialog meets
    // whatever the store already holds.
    GameOverDialog* open(int mode, int score, const char* bestKey, int best) {
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, mode);
        MyCCUserDefault::saveIntForStringKey(KEY_SCORED, score);
        if (bestKey) MyCCUserDefault::saveIntForStringKey(bestKey, best);
        GameOverDialog::show(root.get(), 202, &listener);
        frames(1);
        return GameOverDialog::sInstance;
    }
    // The mode label's text as the scene file writes it.
    static std::string labelInFile() {
        auto text = FileUtils::getInstance().getFileData(GameOverDialog::kSceneFile);
        // An unreadable file gives "?", while a file without the label gives an empty string, so a
        // failed comparison tells the two apart.
        if (!text) return "?";
        std::istringstream lines(*text);
        // The pattern itself contains a bracket followed by a quote, which would end a plain raw
        // string, hence the re delimiter. Being static, the regex is compiled once for all lines
        // and calls.
        static const std::regex kText(R"re(text="([^"]*)")re");
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            // The member name and the text must stand on the same line to match. The capture stops
            // at the next quote, so text="ABC" gives ABC.
            if (line.find("member=mGameModeLabel") != std::string::npos && std::regex_search(line, m, kText))
                return m[1].str();
        }
        return "";
    }
    OverListener listener;
};

// The rows switch between English and Chinese, so a text kept from the previous row would fail.
// The score 7 and the best 12 differ, so swapped labels fail too.
TEST_F(GameOverTest, TextsFollowTheDeviceLanguage) {
    struct Case {
        Language lang;
        int mode;
        const char* bestKey;
        const char* label;
        const char* best;
        const char* score;
    } cases[] = {
        {Language::English, 10, "KEY_CAR_HIGH_SCORED", "2CAR MODE", "BEST", "SCORE"},
        {Language::Chinese, 11, "KEY_CATCH_HIGH_SCORED", "接住模式", "最佳", "分数"},
        {Language::English, 40, "KEY_HOP_HIGH_SCORED", "LAVA", "BEST", "SCORE"},
        {Language::Chinese, 0, "KEY_HIGH_SCORED", "跟随模式", "最佳", "分数"},
    };
    for (const Case& c : cases) {
        setCurrentLanguage(c.lang);
        // The answer is the reverse of the device language: true for the English rows, false for
        // the Chinese ones. A dialog that asked the host would show the wrong texts.
        host.answers["isCnUser"] = c.lang != Language::Chinese;  // the host's answer must not matter here
        GameOverDialog* d = open(c.mode, 7, c.bestKey, 12);
        ASSERT_NE(d, nullptr) << c.mode;
        EXPECT_EQ(d->getModeLabel()->getString(), c.label);
        EXPECT_EQ(d->getScoreLabel()->getString(), "7");
        EXPECT_EQ(d->getBestScoreLabel()->getString(), "12");
        EXPECT_EQ(d->getBestScoreCaption()->getString(), c.best);
        EXPECT_EQ(d->getScoreCaption()->getString(), c.score);
        GameOverDialog::hide();
    }
}

// The first part stores no best score at all, and the label must then read 0 rather than stay
// blank.
TEST_F(GameOverTest, FirstGameShowsZerosAndAnIndexWithoutAModeKeepsTheFileLabel) {
    GameOverDialog* d = open(2, 0, nullptr, 0);
    EXPECT_EQ(d->getScoreLabel()->getString(), "0");
    EXPECT_EQ(d->getBestScoreLabel()->getString(), "0");
    GameOverDialog::hide();

    // Whatever the file shows stays for the store link and for an absurd stored index.
    for (int mode : {26, 999, -5}) {
        // The 40 under the key of mode 0 is bait: an index without a mode must show 0 and not fall
        // back to the best score of mode 0. Nor may the score 3 appear as the best.
        MyCCUserDefault::saveIntForStringKey("KEY_HIGH_SCORED", 40);
        d = open(mode, 3, nullptr, 0);
        ASSERT_NE(d, nullptr);
        // Compared with the text in the scene file, not with a literal, so a new text in the file
        // does not break the test.
        EXPECT_EQ(d->getModeLabel()->getString(), labelInFile()) << mode;
        EXPECT_EQ(d->getBestScoreLabel()->getString(), "0") << mode;
        GameOverDialog::hide();
    }
}

// The frame size is set before the dialog opens. For a width of 720 the expected x values are 360
// for the mode label, 180 for score and rank, 540 for share and 504 for retry.
TEST_F(GameOverTest, LayoutFollowsTheVisibleWidth) {
    Director::getInstance().setFrameSize(720, 1136);  // a wider screen: W = 720 design points
    GameOverDialog* d = open(0, 1, "KEY_HIGH_SCORED", 1);
    const float w = Director::getInstance().getVisibleSize().width;
    ASSERT_FLOAT_EQ(w, 720);
    EXPECT_FLOAT_EQ(d->getModeLabel()->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(d->getScoreLabel()->getPositionX(), w / 4);
    EXPECT_FLOAT_EQ(d->getRankBtn()->getPositionX(), w / 4);
    EXPECT_FLOAT_EQ(d->getShareBtn()->getPositionX(), 3 * w / 4);
    EXPECT_FLOAT_EQ(d->getRetryBtn()->getPositionX(), 0.7f * w);
    // The stretched title band spans the whole width, not only its right part.
    ASSERT_NE(d->getTitleBg(), nullptr);
    // Both edges are checked, since a band of the right width but the wrong position would pass a
    // check of the width alone.
    EXPECT_FLOAT_EQ(d->getTitleBg()->getBoundingBox().getMinX(), 0);
    EXPECT_FLOAT_EQ(d->getTitleBg()->getBoundingBox().getMaxX(), w);
}

TEST_F(GameOverTest, RetryAndMenuCloseAndReshowTheBannerShareAndBoardKeepItOpen) {
    auto probe = ProbeLayer::create(0);
    root->addChild(probe.get());
    GameOverDialog* d = open(0, 5, "KEY_HIGH_SCORED", 9);
    EXPECT_EQ(host.count("showBannerAd"), 1);

    tap({5, 5});  // modal: the playfield below sees nothing
    EXPECT_EQ(probe->began, 0);

    tap(worldPos(d->getShareBtn()));
    tap(worldPos(d->getRankBtn()));
    EXPECT_TRUE(GameOverDialog::sIsShowing);
    EXPECT_EQ(host.count("sendShareReq"), 1);
    EXPECT_EQ(host.count("signIn"), 1);

    tap(worldPos(d->getRetryBtn()));
    EXPECT_FALSE(GameOverDialog::sIsShowing);
    EXPECT_EQ(listener.restarts, 1);
    EXPECT_EQ(host.count("hideMyGameList"), 1);
    EXPECT_EQ(host.count("showBannerAd"), 2);

    // The pointer is taken anew, because the earlier one belongs to the dialog that retry closed.
    d = open(0, 5, nullptr, 0);
    tap(worldPos(d->getMenuBtn()));
    EXPECT_FALSE(GameOverDialog::sIsShowing);
    EXPECT_EQ(listener.menus, 1);
    // Four in all: each of the two openings asks for the banner once, and so does each closing, by
    // retry and by menu.
    EXPECT_EQ(host.count("showBannerAd"), 4);
}

// Four openings must give two pages, for the third and the fourth, and leave the counter at 2, so
// it stops there instead of counting on.
TEST_F(GameOverTest, GameListPageFromTheThirdDialogOn) {
    for (int i = 0; i < 4; ++i) {
        open(0, 1, nullptr, 0);
        GameOverDialog::hide();
    }
    EXPECT_EQ(host.count("createGameListWebView"), 2);
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingGameListCounter), 2);
}

// The share button of the dialog shares the current mode's best score in the host user's language.
TEST_F(GameOverTest, ShareTexts) {
    // A best score of 0 gives the text without a score, 14 or 1 the text with it. The language and
    // the link follow isCnUser, while the mode name follows the device.
    struct Case {
        bool cnUser;
        int mode;
        const char* bestKey;
        int best;
        const char* text;
        const char* linkPart;
    } cases[] = {
        {false, 0, "KEY_HIGH_SCORED", 0,
         "Orbit Sprint is a fast paced endless runner and for the first time your finger is the main "
         "character!",
         "/store/apps/details?id=com.qmv.games.pathglint"},
        {false, 23, "KEY_DUALLINE_HIGH_SCORED", 14,
         "I just scored 14 in DUALLINE on Orbit Sprint. It is a fast paced endless runner and for the first "
         "time "
         "your finger is the main character!",
         "/store/apps/details?id=com.qmv.games.pathglint"},
        // A Chinese user on an English device: Chinese text, English mode name.
        {true, 23, "KEY_DUALLINE_HIGH_SCORED", 1,
         "DUALLINE:1;一款快节奏的虐心小游合集，你的手指第一次成为主角！",
         "/o/simple.jsp?pkgname=com.qmv.games.pathglint"},
        {true, 0, "KEY_HIGH_SCORED", 0, "轨道疾跑,一款快节奏的虐心小游合集，你的手指第一次成为主角！",
         "/o/simple.jsp?pkgname=com.qmv.games.pathglint"},
    };
    for (const Case& c : cases) {
        host.answers["isCnUser"] = c.cnUser;
        GameOverDialog* d = open(c.mode, 0, c.bestKey, c.best);
        // Drops the calls recorded so far, so the count of one share event below belongs to this
        // tap alone.
        host.calls.clear();
        tap(worldPos(d->getShareBtn()));
        const auto* share = host.last("sendShareReq");
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->text(0), c.text);
        EXPECT_NE(share->text(1).find(c.linkPart), std::string::npos) << share->text(1);
        EXPECT_EQ(share->text(2), "image/share_thumbimg.jpg");
        EXPECT_EQ(host.events("Click Share"), 1);
        GameOverDialog::hide();
    }

    // Offline: the message, no event, no request.
    host.answers["networkStatus"] = false;
    GameOverDialog* d = open(0, 0, "KEY_HIGH_SCORED", 3);
    host.calls.clear();
    tap(worldPos(d->getShareBtn()));
    EXPECT_EQ(host.count("sendShareReq"), 0);
    EXPECT_EQ(host.events("Click Share"), 0);
    ASSERT_EQ(messages.size(), 1u);
    // The host user is still Chinese from the last row, so the English message shows that this
    // text follows the device language.
    EXPECT_EQ(messages[0], "No internet connection!");
}

}  // namespace
