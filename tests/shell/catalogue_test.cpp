// SPDX-License-Identifier: MIT
// The mode catalogue's lookups, its language rules and the records whose names disagree on purpose.
#include <cstring>
#include <set>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "catalogue/ModeCatalogue.h"
#include "playfield/Container.h"
#include "shell/ShellFixture.h"

namespace {

using Catalogue = ShellFixture;

// Walks every index from 0 to kModeCount - 1 and gathers score keys and board ids in sets.
// insert().second is false when a value is already there, so a key or board shared by two modes
// fails at the second mode, with the repeated text as the message.
TEST_F(Catalogue, HoldsOneRecordPerIndexWithUniqueKeysAndBoards) {
    std::set<std::string> keys, boards;
    for (int i = 0; i < kModeCount; ++i) {
        const ModeRecord* mode = findModeRecord(i);
        ASSERT_NE(mode, nullptr) << i;
        EXPECT_EQ(mode->index, i);
        ASSERT_NE(mode->title.en(), nullptr) << i;
        ASSERT_NE(mode->title.cn(), nullptr) << i;
        // The store link record carries a null bestScoreKey, so it has to leave the loop here,
        // before a null pointer would be turned into a std::string.
        if (i == kStoreLinkModeIndex) continue;
        ASSERT_NE(mode->bestScoreKey, nullptr) << i;
        EXPECT_TRUE(keys.insert(mode->bestScoreKey).second) << mode->bestScoreKey;
        EXPECT_TRUE(boards.insert(mode->leaderboardId).second) << mode->leaderboardId;
        // rfind with position 0 can match at the very start alone, which makes this a "starts
        // with" test.
        EXPECT_EQ(std::string(mode->leaderboardId).rfind("com.qmv.games.pathlumen.", 0), 0u);
    }
    EXPECT_EQ(keys.size(), size_t(kModeCount - 1)) << "every mode but the store link";
}

// Pins records whose title, label, key and board do not share one name: index 40 is titled LAVA
// but keeps KEY_HOP_HIGH_SCORED and the hopmode board. Stored best scores are found by the key, so
// renaming it to match the title would lose them.
TEST_F(Catalogue, KeepsTheRecordsWhoseNamesDisagree) {
    struct Case {
        int index;
        const char *title, *labelEn, *labelCn, *key, *board;
    } cases[] = {
        {0, "FOLLOW", "FOLLOW MODE", "跟随模式", "KEY_HIGH_SCORED",
         "com.qmv.games.pathlumen.followmode.highscores"},
        {10, "2CARS", "2CAR MODE", "双车模式", "KEY_CAR_HIGH_SCORED",
         "com.qmv.games.pathlumen.carmode.highscores"},
        {11, "CATCH", "CATCH MODE", "接住模式", "KEY_CATCH_HIGH_SCORED",
         "com.qmv.games.pathlumen.catchmode.highscores"},
        {23, "DUALLINE", "DUALLINE MODE", "双线模式", "KEY_DUALLINE_HIGH_SCORED",
         "com.qmv.games.pathlumen.dualmode.highscores"},
        {38, "BALL VS BLOCK", "BALL VS BLOCK", "球球大战方块", "KEY_BVB_HIGH_SCORED",
         "com.qmv.games.pathlumen.bvbmode.highscores"},
        {40, "LAVA", "LAVA", "左右跳模式", "KEY_HOP_HIGH_SCORED",
         "com.qmv.games.pathlumen.hopmode.highscores"},
        {41, "FLAPPY", "FLAPPY", "飞扬模式", "KEY_FLAP_HIGH_SCORED",
         "com.qmv.games.pathlumen.flapmode.highscores"},
        {44, "SNAKE", "SNAKE", "贪吃蛇模式", "KEY_SNAKE_HIGH_SCORED",
         "com.qmv.games.pathlumen.snakemode.highscores"},
    };
    for (const auto& c : cases) {
        const ModeRecord* mode = findModeRecord(c.index);
        EXPECT_STREQ(mode->title.en(), c.title);
        EXPECT_STREQ(mode->gameOverLabel.en(), c.labelEn);
        EXPECT_STREQ(mode->gameOverLabel.cn(), c.labelCn);
        EXPECT_STREQ(mode->bestScoreKey, c.key);
        EXPECT_STREQ(mode->leaderboardId, c.board);
    }
    // Mode 11 has two Chinese wordings: this title differs from the game over label in the table
    // above, and both must stay.
    EXPECT_STREQ(findModeRecord(11)->title.cn(), "接球模式");
}

TEST_F(Catalogue, AccessRules) {
    for (int i = 0; i < kModeCount; ++i) {
        // Spells out the whole access table: 3, 23 and 26 are the exceptions and every other index
        // must be Free, so a lock added to another mode fails here.
        const ModeAccess want = i == 3    ? ModeAccess::RateLocked
                                : i == 23 ? ModeAccess::ShareLocked
                                : i == 26 ? ModeAccess::StoreLink
                                          : ModeAccess::Free;
        EXPECT_EQ(findModeRecord(i)->access, want) << i;
    }
    // The store link has a title to show but neither a score key nor a factory, so code that
    // handles records must allow for null in both.
    const ModeRecord* level = findModeRecord(kStoreLinkModeIndex);
    EXPECT_STREQ(level->title.en(), "LEVEL");
    EXPECT_EQ(level->bestScoreKey, nullptr);
    EXPECT_EQ(level->create, nullptr);
}

// scoreRecordFor hands back a record rather than a pointer, so it cannot answer "none" and gives
// FOLLOW's instead. createPlayfieldFor has no such fallback and returns null.
TEST_F(Catalogue, IndexesWithoutAModeFallBackToFollowForScores) {
    for (int index : {26, -5, kModeCount, 999}) {
        EXPECT_STREQ(scoreRecordFor(index).bestScoreKey, "KEY_HIGH_SCORED") << index;
        EXPECT_STREQ(scoreRecordFor(index).leaderboardId, "com.qmv.games.pathlumen.followmode.highscores");
        EXPECT_EQ(createPlayfieldFor(index), nullptr);
    }
    // 26 is missing from this list on purpose: it does have a record, just no score key and no
    // playfield. kModeCount is the first index past the end.
    for (int index : {-5, kModeCount, 999}) EXPECT_EQ(findModeRecord(index), nullptr);
    EXPECT_EQ(getModePrompt(999), nullptr);
}

// Titles depend on the engine's language and prompts on the host's isCnUser answer. Setting the
// two against each other, both ways round, makes a lookup that reads the wrong source fail.
TEST_F(Catalogue, TitlesFollowTheDeviceLanguagePromptsFollowTheHost) {
    // A Chinese device whose host reports a non-Chinese user, then the reverse.
    engine::setCurrentLanguage(engine::Language::Chinese);
    host.setChineseUser(false);
    EXPECT_STREQ(findModeRecord(1)->title.str(), "重力模式");
    EXPECT_STREQ(getModePrompt(1), "SHAKE TO START");

    engine::setCurrentLanguage(engine::Language::English);
    host.setChineseUser(true);
    EXPECT_STREQ(findModeRecord(1)->title.str(), "GRAVITY");
    EXPECT_STREQ(getModePrompt(1), "晃动设备移动小球");
    EXPECT_STREQ(getModePromptImage(2), "touchpanel_cn.png");

    EXPECT_EQ(getModePrompt(3), nullptr);   // JOYSTICK shows no text prompt
    EXPECT_EQ(getModePrompt(43), nullptr);  // nor does PIANO TILE
    EXPECT_EQ(getModePrompt(2), nullptr);   // PANEL shows a picture
}

TEST_F(Catalogue, StyleColoursTakeTheCustomColourForStyleEleven) {
    // Relies on the fixture opening an empty settings store for each test, so no style has been
    // saved yet.
    EXPECT_EQ(getCurrentStyleColor(), engine::Color3B(0, 0, 0));  // fresh install: style 0
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, 2);
    EXPECT_EQ(getCurrentStyleColor(), engine::Color3B(253, 101, 114));
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, 11);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_R, 10);
    // The components 10, 999 and -4 come out as 10, 255 and 0. Cut down to a byte instead, 999
    // would give 231 and -4 would give 252.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_G, 999);  // clamped, not wrapped
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_B, -4);
    EXPECT_EQ(getCurrentStyleColor(), engine::Color3B(10, 255, 0));
    // The table keeps its own entry for style 11; the custom colour replaces it in
    // getCurrentStyleColor, not here.
    EXPECT_EQ(getStyleTableColor(11), engine::Color3B(173, 203, 33));
    // A stored style of 57 gives black, the same as style 0, even though a custom colour is still
    // in the store.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, 57);
    EXPECT_EQ(getCurrentStyleColor(), engine::Color3B(0, 0, 0));
}

}  // namespace
