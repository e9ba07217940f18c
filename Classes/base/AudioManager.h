// SPDX-License-Identifier: MIT
#pragma once
// The game's one music track and its sound effects, behind the two sound switches of the settings
// store (read at every call, so a change applies to the next sound). Main thread only.
#include <string>

class AudioManager {
  public:
    static constexpr const char* kBgMusic = "sound/bg.mp3";
    static constexpr float kBgMusicVolume = 0.15f;

    static void preloadAllEffect();
    static void playBgMusic(const std::string& file);
    static void playEffect(const std::string& file);
    static void playMenuEffect();
    static void setBgMusicPlay();
    static void setGameEffectPlay();
    static bool isBgMusicOn();
    static bool isEffectOn();
};
