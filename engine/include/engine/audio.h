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
    // open(true) on another thread, so a slow or absent sound system does not hold up the first frame.
    // Preloads asked for meanwhile are read on that thread; any other call waits for the opening first.
    void openInBackground();
    // Waits for a background opening and reports what it met (a missing device, a file it could not read).
    void settle();
    void close();
    bool hasDevice() const;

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
    bool openDevice();
    bool queuePreload(bool music, const std::string& file);
    void loadMusic(const std::string& file, const std::string& path);
    void loadEffect(const std::string& file, const std::string& path);
    Impl* mImpl;
    bool mDevice = false, mMusicPlaying = false, mMusicPaused = false;
    float mMusicVolume = 1, mEffectsVolume = 1;
    std::string mLast;
};

}  // namespace engine
