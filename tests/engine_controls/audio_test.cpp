// SPDX-License-Identifier: MIT
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"

using namespace engine;

namespace {

// SDL_AUDIODRIVER set for a test, the old value (or its absence) put back after it.
class ScopedAudioDriver {
  public:
    // Copies the old value into mOld before set() runs, because setenv may invalidate the pointer
    // that getenv returned.
    explicit ScopedAudioDriver(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // getenv gives null just for a variable that is not set, so a variable set to an empty
        // text is put back as empty instead of being removed.
        mHad = old != nullptr;
        if (old) mOld = old;
        set(driver);
    }
    ~ScopedAudioDriver() {
        if (mHad)
            setenv("SDL_AUDIODRIVER", mOld.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // Two copies would both write the saved value back, the later one possibly over a driver
    // chosen in between.
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;
    // The final 1 makes setenv overwrite an existing value. mHad and mOld stay untouched, so a
    // test can switch drivers midway and the destructor still restores what was there before
    // construction.
    void set(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

  private:
    bool mHad = false;
    std::string mOld;
};

// Every call is accepted and tracked without a device, so the game's audio rules are testable headless.
void exerciseSilently(Audio& audio) {
    // Needs an Audio whose opening has ended without a device and on which no music has been
    // started; the steps below build on each other from that state.
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.preloadBackgroundMusic("sound/bg.mp3");
    audio.playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_EQ(audio.lastRequest(), "music:sound/bg.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.15f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.15f);
    // Volumes are held to the range 0 to 1: 7 is read back as 1 here, and -1 as 0 for the effects
    // below.
    audio.setBackgroundMusicVolume(7);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing to resume once stopped
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.preloadEffect("sound/click.mp3");
    // -1 means that no sound was started, yet the request is still recorded, which is what lets a
    // headless test see what the game asked for.
    EXPECT_EQ(audio.playEffect("sound/click.mp3"), -1);
    EXPECT_EQ(audio.lastRequest(), "effect:sound/click.mp3");
    audio.setEffectsVolume(-1);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
    audio.stopAllEffects();
}

TEST(Audio, OpenWithoutDeviceIsSilent) {
    Audio audio;
    // The result tells whether a device is open, so it is false here although nothing failed.
    EXPECT_FALSE(audio.open(false));
    exerciseSilently(audio);
}

TEST(Audio, FailingDeviceFallsBackToSilence) {
    // SDL cannot start an audio driver it does not know, which gives a failure that does not
    // depend on the machine's hardware.
    ScopedAudioDriver driver("no-such-driver");
    std::vector<std::string> logs;
    setLogSink([&](LogLevel, const std::string& m) { logs.push_back(m); });
    {
        // The inner block destroys the Audio while the log sink is still installed and the logs
        // vector it writes to is still alive.
        Audio audio;
        EXPECT_FALSE(audio.open(true));
        EXPECT_EQ(logs.size(), 1u);
        exerciseSilently(audio);
    }
    setLogSink(nullptr);
}

TEST(Audio, DummyDeviceOpensAndMissingFilesDoNotPlay) {
    ScopedAudioDriver driver("dummy");
    std::vector<std::string> logs;
    setLogSink([&](LogLevel, const std::string& m) { logs.push_back(m); });
    {
        Audio audio;
        ASSERT_TRUE(audio.open(true));
        EXPECT_TRUE(audio.hasDevice());
        // With a device the file really has to load, so a missing one leaves the music stopped; in
        // silent mode the same kind of call counts as playing.
        audio.playBackgroundMusic("sound/none_such.mp3", true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(audio.playEffect("sound/none_such.mp3"), -1);
        EXPECT_EQ(audio.playEffect("sound/none_such.mp3"), -1);
        // Three calls give two messages: the path is reported once as music and once as an effect,
        // and the repeated effect call adds nothing.
        EXPECT_EQ(logs.size(), 2u);  // one per missing file, not one per call
        audio.close();
        EXPECT_FALSE(audio.hasDevice());
    }
    setLogSink(nullptr);
}

TEST(Audio, DummyDevicePlaysTheGameSounds) {
    ScopedAudioDriver driver("dummy");
    auto& fu = FileUtils::getInstance();
    const std::string oldRoot = fu.getResourceRoot();
    // FileUtils is shared by the whole process, so the root is changed for the relative sound
    // paths below and put back at the end.
    fu.setResourceRoot(OS_TEST_RESOURCES);
    {
        Audio audio;
        ASSERT_TRUE(audio.open(true));
        audio.preloadBackgroundMusic("sound/bg.mp3");
        audio.playBackgroundMusic("sound/bg.mp3", true);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.pauseBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.resumeBackgroundMusic();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.preloadEffect("sound/click.mp3");
        // A started effect returns an id of 0 or more, in contrast to the -1 of a silent or failed
        // one.
        EXPECT_GE(audio.playEffect("sound/click.mp3"), 0);
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    fu.setResourceRoot(oldRoot);
}

// Opened on another thread: what is asked meanwhile is kept, and a failure is reported once, on this thread.
TEST(Audio, OpeningInTheBackgroundKeepsWhatIsAskedMeanwhile) {
    auto& fu = FileUtils::getInstance();
    const std::string oldRoot = fu.getResourceRoot();
    fu.setResourceRoot(OS_TEST_RESOURCES);
    ScopedAudioDriver driver("dummy");
    std::vector<std::string> logs;
    setLogSink([&](LogLevel, const std::string& m) { logs.push_back(m); });
    {
        Audio audio;
        // The resource root, the driver and the log sink are all set before this call, so none of
        // them changes while the other thread is opening the device.
        audio.openInBackground();
        audio.preloadEffect("sound/click.mp3");
        audio.preloadEffect("sound/none_such.mp3");
        audio.preloadBackgroundMusic("sound/bg.mp3");
        // The request is recorded at the time of asking, whether or not the opening has finished
        // by then.
        EXPECT_EQ(audio.lastRequest(), "preload-music:sound/bg.mp3");
        audio.playBackgroundMusic("sound/bg.mp3", true);  // waits for the opening
        EXPECT_TRUE(audio.hasDevice());
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        EXPECT_GE(audio.playEffect("sound/click.mp3"), 0);
        ASSERT_EQ(logs.size(), 1u);  // the missing file, once
        EXPECT_NE(logs[0].find("none_such"), std::string::npos);
        audio.openInBackground();  // again: the first device is closed first
        // Closing straight after a background start must leave no device, however far the opening
        // has got.
        audio.close();
        EXPECT_FALSE(audio.hasDevice());
    }
    // Drops the message about the missing file, so the count below covers the failed opening
    // alone.
    logs.clear();
    {
        driver.set("no-such-driver");
        Audio audio;
        audio.openInBackground();
        audio.preloadEffect("sound/click.mp3");
        // Brings the background opening to its end; the failure message is expected in logs as
        // soon as this returns.
        audio.settle();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("playing silently"), std::string::npos);
        exerciseSilently(audio);
    }
    setLogSink(nullptr);
    fu.setResourceRoot(oldRoot);
}

}  // namespace
