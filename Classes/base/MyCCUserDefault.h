// SPDX-License-Identifier: MIT
#pragma once
// Every persistent setting of the game. Keys and values reach the engine's store Base64-encoded; nothing
// is cached, every read goes to the store and every save is flushed at once (or once at the end of a
// SaveBatch). Main thread only. Values that
// only ever rise (best scores, the unlock and guide flags) never go down when another running copy of the
// game stored a higher one: the save keeps the higher of the two.
#include <string>

// String keys (stored under key + 1000). Best-score keys are listed with their modes in ModeCatalogue.
inline constexpr const char* KEY_CURRENT_LEVEL = "KEY_CURRENT_LEVEL";
inline constexpr const char* KEY_CURRENT_STYLE = "KEY_CURRENT_STYLE";
inline constexpr const char* KEY_CURRENT_COLOR_R = "KEY_CURRENT_COLOR_R";
inline constexpr const char* KEY_CURRENT_COLOR_G = "KEY_CURRENT_COLOR_G";
inline constexpr const char* KEY_CURRENT_COLOR_B = "KEY_CURRENT_COLOR_B";
inline constexpr const char* KEY_CURRENT_BALL = "KEY_CURRENT_BALL";
inline constexpr const char* KEY_SCORED = "KEY_SCORED";
inline constexpr const char* KEY_HIGH_SCORED = "KEY_HIGH_SCORED";
inline constexpr const char* KEY_RATED_FOR_MODE_1 = "KEY_RATED_FOR_MODE_1";
inline constexpr const char* KEY_SHARED_FOR_MODE_1 = "KEY_SHARED_FOR_MODE_1";
inline constexpr const char* KEY_HAS_SHOWED_GUIDE_THEME = "KEY_HAS_SHOWED_GUIDE_THEME";

// Integer records by settings id (stored under "Game_Setting" + id).
enum SettingsId : int {
    kSettingMusicSwitch = 3,       // 0 = on, anything else = off
    kSettingEffectsSwitch = 4,     // 0 = on, anything else = off
    kSettingLaunchCounter = 8,     // 0..2, the recommendation page on every third launch
    kSettingGameOverCounter = 10,  // 0..4, the interstitial on every fifth game over
    kSettingMenuCounter = 14,      // 0..5, rate prompt and interstitial on returns to the menu
    kSettingGameListCounter = 15,  // 0..2, the game-list page from the third game over dialog on
    kSettingModePage = 16,         // start menu page last shown
};

class MyCCUserDefault {
  public:
    static constexpr const char* kDefaultPrefix = "Game_Setting";
    static constexpr int kStringKeyNumber = 1000;

    static void saveDataByKeyValue(std::string prefix, int id, std::string value);
    static std::string getDataForKey(std::string prefix, int id);

    static void saveForStringKey(std::string key, std::string value);
    static std::string getForStringKey(std::string key);
    static void saveIntForStringKey(std::string key, int value);
    static int getIntForStringKey(std::string key);

    static void saveIntForKey(int id, int value);
    static int getIntForKey(int id);

    // While one is alive, saves are staged and the last one to end makes them durable in one flush: a
    // burst of saves costs one disk sync, not one each.
    class SaveBatch {
      public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    // The record's key text before encoding: prefix (or "Game_Setting") followed by the number.
    static std::string keyText(const std::string& prefix, int id);
    // C library atoi rule: optional blanks and sign, leading digits; 0 when there are none. Values
    // beyond the int range saturate instead of overflowing.
    static int toInt(const std::string& text);
    // True for the key texts whose stored value only ever rises (best scores and one-way flags).
    static bool onlyRises(const std::string& keyText);
};
