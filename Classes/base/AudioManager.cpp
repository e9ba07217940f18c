// SPDX-License-Identifier: MIT
#include "base/AudioManager.h"

#include "base/MyCCUserDefault.h"
#include "engine/audio.h"

namespace {
// Starts, stops and preloads sounds through the engine's audio singleton, gated by two stored
// switches where 0 means on. The play methods ask their switch first and stay silent when it is
// off, while the two setters each flip a switch. Flipping the music switch also starts or stops
// the track; flipping the effects switch only writes the record.
constexpr const char* kPreloadedEffects[] = {
    "sound/click.mp3",     "sound/cheer.mp3",       "sound/crash.mp3",         "sound/swap.mp3",
    "sound/jump.mp3",      "sound/coin.mp3",        "sound/fidget_loop_1.mp3", "sound/explode.mp3",
    "sound/piano_tap.mp3", "sound/piano_error.mp3",
};

void startBgMusic(const std::string& file) {
    auto& audio = engine::Audio::getInstance();
    audio.playBackgroundMusic(file, true);
    audio.setBackgroundMusicVolume(AudioManager::kBgMusicVolume);
}
}  // namespace

void AudioManager::preloadAllEffect() {
    auto& audio = engine::Audio::getInstance();
    for (const char* effect : kPreloadedEffects) audio.preloadEffect(effect);
    audio.preloadBackgroundMusic(kBgMusic);
}

void AudioManager::playBgMusic(const std::string& file) {
    if (!isBgMusicOn()) return;
    // Leaves a running track alone, so a repeated call does not restart it, even when it names
    // another file.
    if (engine::Audio::getInstance().isBackgroundMusicPlaying()) return;
    startBgMusic(file);
}

void AudioManager::playEffect(const std::string& file) {
    if (!isEffectOn()) return;
    engine::Audio::getInstance().playEffect(file);
}

void AudioManager::playMenuEffect() {
    playEffect("sound/click.mp3");
}

void AudioManager::setBgMusicPlay() {
    if (!isBgMusicOn()) {
        // The switch was off, so 0 turns it on and the track starts directly, past playBgMusic's
        // checks.
        MyCCUserDefault::saveIntForKey(kSettingMusicSwitch, 0);
        startBgMusic(kBgMusic);
    } else {
        MyCCUserDefault::saveIntForKey(kSettingMusicSwitch, 1);
        engine::Audio::getInstance().stopBackgroundMusic();
    }
}

void AudioManager::setGameEffectPlay() {
    // Inverts the switch: effects that are on (0) become 1, and any other stored value becomes 0.
    MyCCUserDefault::saveIntForKey(kSettingEffectsSwitch, isEffectOn() ? 1 : 0);
}

bool AudioManager::isBgMusicOn() {
    return MyCCUserDefault::getIntForKey(kSettingMusicSwitch) == 0;
}

bool AudioManager::isEffectOn() {
    return MyCCUserDefault::getIntForKey(kSettingEffectsSwitch) == 0;
}
