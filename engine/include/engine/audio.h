// SPDX-License-Identifier: MIT
#pragma once
// Music and sound effects. Without an audio device every call is silently accepted.
#include <string>

namespace engine {

class Audio {
  public:
    static Audio& getInstance();
    // Opens the device; false (and silence from then on) when there is none. Called by the host program.
    bool open(bool enableDevice);
    void close();
    bool hasDevice() const { return mDevice; }

    void preloadBackgroundMusic(const std::string& file);  // decodes ahead so the first play starts at once
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;   // tracks the calls even when silent
    void setBackgroundMusicVolume(float v);  // 0..1
    float getBackgroundMusicVolume() const { return mMusicVolume; }

    void preloadEffect(const std::string& file);
    int playEffect(const std::string& file, bool loop = false);  // channel, or -1 when silent
    void stopAllEffects();
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return mEffectsVolume; }

    // Every request made (for tests): "music:FILE", "effect:FILE", ...
    const std::string& lastRequest() const { return mLast; }

    struct Impl;
    Audio();
    ~Audio();

  private:
    Impl* mImpl;
    bool mDevice = false, mMusicPlaying = false, mMusicPaused = false;
    float mMusicVolume = 1, mEffectsVolume = 1;
    std::string mLast;
};

}  // namespace engine
