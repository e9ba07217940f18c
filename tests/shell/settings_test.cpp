// SPDX-License-Identifier: MIT
// The settings store's record form: what lands in the engine's store, and how odd stored texts read.
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "base/Base64.h"
#include "base/MyCCUserDefault.h"
#include "engine/message_box.h"
#include "engine/user_default.h"
#include "shell/ShellFixture.h"

namespace {

using Settings = ShellFixture;

std::string raw(const std::string& encodedKey) {
    return engine::UserDefault::getInstance().getStringForKey(encodedKey);
}

TEST_F(Settings, RecordsAreStoredBase64EncodedUnderTheirKeyTexts) {
    MyCCUserDefault::saveIntForKey(kSettingLaunchCounter, 1);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 23);
    EXPECT_EQ(raw("R2FtZV9TZXR0aW5nOA=="), "MQ==");          // Game_Setting8 = "1"
    EXPECT_EQ(raw("S0VZX0NVUlJFTlRfTEVWRUwxMDAw"), "MjM=");  // KEY_CURRENT_LEVEL1000 = "23"

    MyCCUserDefault::saveIntForKey(kSettingModePage, 3);
    MyCCUserDefault::saveIntForStringKey(KEY_SCORED, 7);
    EXPECT_EQ(raw(base64::encode("Game_Setting16")), base64::encode("3"));
    EXPECT_EQ(raw(base64::encode("KEY_SCORED1000")), base64::encode("7"));

    MyCCUserDefault::saveDataByKeyValue("", 5, "x");  // an empty prefix means the default one
    EXPECT_EQ(MyCCUserDefault::getDataForKey("Game_Setting", 5), "x");

    // Nothing reaches the store in plain text.
    for (const auto& [key, value] : engine::UserDefault::getInstance().allRecords()) {
        EXPECT_EQ(key.find("Game_Setting"), std::string::npos) << key;
        EXPECT_EQ(key.find("KEY_"), std::string::npos) << key;
    }
}

TEST(Base64, EncodesAndDecodesByTheStandardAlphabet) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {"\xff\xfe\xfd", "//79"},
        {"\x3e\x3f", "Pj8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64::encode(c.bytes), c.text);
        EXPECT_EQ(base64::decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, DecodingStopsAtPaddingOrTheFirstForeignCharacter) {
    struct Case {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"TWE", "Ma"},          // padding may be missing
        {"TW", "M"},            // a final group of two characters gives one byte
        {"T", ""},              // a lone character gives nothing
        {"TWE=TWFu", "Ma"},     // everything after the first "=" is ignored
        {"TW!u", "M"},          // up to the first invalid character
        {"TWFu\nTWFu", "Man"},  // a line break is outside the alphabet too
        {"-_", ""},             // the URL-safe alphabet is not ours
        {"====", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(base64::decode(c.text), c.bytes) << c.text;
}

TEST_F(Settings, IntegerReadsFollowTheAtoiRule) {
    struct Case {
        const char* stored;
        int value;
    } cases[] = {
        {"", 0},
        {"42", 42},
        {"12abc", 12},
        {"abc", 0},
        {" -7", -7},
        {"+5", 5},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        MyCCUserDefault::saveForStringKey(KEY_CURRENT_BALL, c.stored);
        EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), c.value) << '"' << c.stored << '"';
    }
}

TEST_F(Settings, DamagedStoredValuesReadUpToTheirFirstBadCharacter) {
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey(base64::encode("Game_Setting10"), "!!!!");
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingGameOverCounter), 0);
    store.setStringForKey(base64::encode("Game_Setting10"), "Mw*garbage");  // "3" then junk
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingGameOverCounter), 3);
}

TEST_F(Settings, AFreshStoreReadsZeroAndEmpty) {
    for (int id : {3, 4, 8, 10, 14, 15, 16}) EXPECT_EQ(MyCCUserDefault::getIntForKey(id), 0) << id;
    for (const char* key : {KEY_CURRENT_LEVEL, KEY_CURRENT_STYLE, KEY_CURRENT_BALL, KEY_SHARED_FOR_MODE_1})
        EXPECT_EQ(MyCCUserDefault::getIntForStringKey(key), 0) << key;
    EXPECT_EQ(MyCCUserDefault::getForStringKey(KEY_CURRENT_STYLE), "");
}

TEST_F(Settings, EmptyValueIsStoredEmptyAndReadsAsAbsent) {
    MyCCUserDefault::saveForStringKey(KEY_CURRENT_STYLE, "");
    EXPECT_EQ(raw(base64::encode("KEY_CURRENT_STYLE1000")), "");
    EXPECT_EQ(MyCCUserDefault::getForStringKey(KEY_CURRENT_STYLE), "");
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE), 0);
}

TEST_F(Settings, Utf8ValuesRoundTripAndEverySaveIsDurable) {
    const std::string chinese = "跟随模式:12;一款快节奏的虐心小游合集！";
    MyCCUserDefault::saveDataByKeyValue("name", 2, chinese);
    MyCCUserDefault::saveIntForStringKey(KEY_HIGH_SCORED, 31);

    // Reopening the store file shows what the saves flushed.
    auto& store = engine::UserDefault::getInstance();
    const std::string path = store.getPath();
    store.close();
    store.open(path);
    EXPECT_EQ(MyCCUserDefault::getDataForKey("name", 2), chinese);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_HIGH_SCORED), 31);
}

TEST_F(Settings, ASecondCopyOfTheGameNeverLowersWhatOnlyRises) {
    struct Case {
        const char* key;
        bool byTheOtherCopy;  // else this copy saved the first value itself
        int first, ours, stored;
    } cases[] = {
        {"KEY_GRAVITY_HIGH_SCORED", true, 50, 1, 50},  // the other copy's better best score stays
        {KEY_HIGH_SCORED, true, 3, 9, 9},
        {KEY_SHARED_FOR_MODE_1, true, 1, 0, 1},  // an unlock is not taken back
        {KEY_SCORED, true, 50, 1, 1},            // the last game's score is not a best: last save wins
        {KEY_CURRENT_STYLE, true, 5, 3, 3},      // nor is a choice
        {KEY_HIGH_SCORED, false, 31, 5, 5},      // without another writer a save simply replaces
    };
    auto& store = engine::UserDefault::getInstance();
    engine::UserDefault other;
    other.open(store.getPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.byTheOtherCopy) {
            MyCCUserDefault::getIntForStringKey(c.key);  // this copy has read the record before
            other.setStringForKey(base64::encode(MyCCUserDefault::keyText(c.key, 1000)),
                                  base64::encode(std::to_string(c.first)));
            other.flush();
        } else {
            MyCCUserDefault::saveIntForStringKey(c.key, c.first);
        }
        MyCCUserDefault::saveIntForStringKey(c.key, c.ours);
        EXPECT_EQ(MyCCUserDefault::getIntForStringKey(c.key), c.stored);
        EXPECT_EQ(
            base64::decode(other.getStringForKey(base64::encode(MyCCUserDefault::keyText(c.key, 1000)))),
            std::to_string(c.stored));
    }
}

}  // namespace

TEST_F(Settings, AStoreThatCannotSaveIsToldToThePlayerOnceOnScreen) {
    std::vector<std::string> shown;
    engine::setMessageBoxHandler([&](const std::string& text, const std::string&) { shown.push_back(text); });
    // Beneath a plain file no folder can be made, whoever runs the test.
    const std::string blocker = (mDir / "not-a-folder").string();
    std::ofstream(blocker) << "x";
    engine::UserDefault::getInstance().open(blocker + "/settings.db");
    MyCCUserDefault::saveIntForStringKey("KEY_GRAVITY_HIGH_SCORED", 7);
    MyCCUserDefault::saveIntForStringKey("KEY_GRAVITY_HIGH_SCORED", 8);
    engine::UserDefault::getInstance().flush();
    engine::setMessageBoxHandler(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Your progress cannot be saved: the device's storage is full or cannot be written.");
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey("KEY_GRAVITY_HIGH_SCORED"), 8) << "the run plays on";
}
