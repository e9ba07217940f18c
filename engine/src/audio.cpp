// SPDX-License-Identifier: MIT
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

// Plays one music track and any number of sound effects through SDL_mixer, and keeps answering
// calls when no device could be opened. The device opens either in the calling thread or on a
// background thread, which then works through the preloads queued for it. Calls that touch the
// device or the loaded sounds first settle, that is, join that thread and log the warnings it held
// back, so outside the queue's lock only one thread at a time uses this state. Closing settles
// too, then frees the sounds before the mixer that plays them.
struct Audio::Impl {
    bool sdlAudioInit = false;
    Mix_Music* music = nullptr;
    std::string musicFile;
    std::map<std::string, Mix_Chunk*> effects;
    std::set<std::string> warned;  // one warning per missing or broken file

    // A background opening: its thread, the preloads handed to it, and what it has to report. Warnings are
    // kept until the calling thread settles, as a log sink need not take lines from two threads.
    struct Preload {
        bool music = false;
        std::string file, path;
    };
    // Stays joinable after its work is done, until settle() joins it; that is how queuePreload()
    // tells a background opening from none.
    std::thread opener;
    std::mutex lock;
    std::deque<Preload> queued;        // guarded by `lock`
    bool openerTakesPreloads = false;  // guarded by `lock`
    std::vector<std::string> held;
    bool holdWarnings = false;

    void warn(const std::string& line) {
        if (holdWarnings)
            held.push_back(line);
        else
            logWarning(line);
    }
    // The cause is part of the key, so one file can warn once for being missing and again for
    // failing to load.
    void warnOnce(const std::string& file, const std::string& cause) {
        if (warned.insert(cause + "|" + file).second) warn(file + ": " + cause);
    }
    // Cheap to call repeatedly: with no thread to join and nothing held it does nothing. The join
    // comes first because the opener may still be adding to `held`.
    void settle() {
        if (opener.joinable()) opener.join();
        holdWarnings = false;
        std::vector<std::string> lines = std::move(held);
        held.clear();
        for (const std::string& line : lines) logWarning(line);
    }
};

namespace {
// On a Linux desktop with no sound card and no sound server, trying the drivers only makes the sound
// library print a screenful of its own errors; the answer is known before: play silently. A driver chosen
// by the user (SDL_AUDIODRIVER) is always tried.
bool knownToHaveNoSoundOutput() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (SDL_getenv("SDL_AUDIODRIVER")) return false;
    if (SDL_RWops* cards = SDL_RWFromFile("/proc/asound/cards", "rb")) {
        // The zeroed buffer is read one byte short, so the text always ends in a null for the
        // search below.
        char text[64] = {};
        const size_t got = SDL_RWread(cards, text, 1, sizeof text - 1);
        SDL_RWclose(cards);
        // A missing, empty or "no soundcards" list does not settle the matter: a sound server may
        // still offer output, so its sockets are looked for next.
        if (got > 0 && !SDL_strstr(text, "no soundcards")) return false;
    }
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (!runtime) return true;
    for (const char* server : {"/pulse/native", "/pipewire-0"}) {
        if (access((std::string(runtime) + server).c_str(), F_OK) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

std::string resolve(const std::string& file) {
    return FileUtils::getInstance().fullPathForFilename(file);
}
}  // namespace

Audio& Audio::getInstance() {
    static Audio instance;
    return instance;
}

Audio::Audio() : mImpl(new Impl) {}

Audio::~Audio() {
    close();
    delete mImpl;
}

bool Audio::open(bool enableDevice) {
    close();
    return enableDevice && openDevice();
}

void Audio::openInBackground() {
    close();
    // These are set before the thread starts, so it sees them without taking the lock.
    mImpl->holdWarnings = true;
    mImpl->openerTakesPreloads = true;
    mImpl->opener = std::thread([this] {
        const bool opened = openDevice();
        for (;;) {
            Impl::Preload p;
            {
                std::lock_guard<std::mutex> hold(mImpl->lock);
                // The empty check and the clearing of the flag share one hold of the lock. A
                // preload is therefore either queued in time to be loaded or refused by
                // queuePreload(), never left behind in the queue.
                if (!opened || mImpl->queued.empty()) {
                    mImpl->queued.clear();  // silent: nothing to read them for
                    mImpl->openerTakesPreloads = false;
                    break;
                }
                p = std::move(mImpl->queued.front());
                mImpl->queued.pop_front();
            }
            // Loading happens outside the lock, so a caller queueing another preload does not wait
            // for a file to be read.
            p.music ? loadMusic(p.file, p.path) : loadEffect(p.file, p.path);
        }
        SDL_TLSCleanup();  // what SDL kept for this thread (an error text) ends with it
    });
}

void Audio::settle() {
    mImpl->settle();
}

bool Audio::hasDevice() const {
    mImpl->settle();
    return mDevice;
}

// Hands a preload to a background opening still at work; false when there is none.
bool Audio::queuePreload(bool music, const std::string& file) {
    if (!mImpl->opener.joinable()) return false;
    const std::string path = resolve(file);  // the file finder belongs to this thread
    std::lock_guard<std::mutex> hold(mImpl->lock);
    // The opener has already stopped taking work; the caller then settles and loads the file
    // itself.
    if (!mImpl->openerTakesPreloads) return false;
    mImpl->queued.push_back({music, file, path});
    return true;
}

bool Audio::openDevice() {
    if (knownToHaveNoSoundOutput()) {
        mImpl->warn("no audio device, playing silently: no sound card and no sound server");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mImpl->warn(std::string("no audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    mImpl->sdlAudioInit = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        mImpl->warn(std::string("no audio device, playing silently: ") + Mix_GetError());
        // Undoes the steps that succeeded, and clears the flag so that close() does not quit the
        // audio subsystem a second time.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mImpl->sdlAudioInit = false;
        return false;
    }
    Mix_AllocateChannels(16);
    mDevice = true;
    // Applies volumes chosen before the device existed; 0.5 becomes 64 of the mixer's 128.
    Mix_VolumeMusic(int(mMusicVolume * MIX_MAX_VOLUME));
    Mix_Volume(-1, int(mEffectsVolume * MIX_MAX_VOLUME));
    return true;
}

void Audio::close() {
    // The opener may still be setting the device flag and adding sounds, so nothing can be read or
    // freed before it is joined.
    settle();
    if (mDevice) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        if (mImpl->music) Mix_FreeMusic(mImpl->music);
        for (auto& [name, chunk] : mImpl->effects) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    mImpl->music = nullptr;
    mImpl->musicFile.clear();
    mImpl->effects.clear();
    if (mImpl->sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mImpl->sdlAudioInit = false;
    mDevice = false;
    mMusicPlaying = mMusicPaused = false;
}

void Audio::preloadBackgroundMusic(const std::string& file) {
    mLast = "preload-music:" + file;
    if (queuePreload(true, file)) return;
    settle();
    if (mDevice && mImpl->musicFile != file) loadMusic(file, resolve(file));
}

void Audio::loadMusic(const std::string& file, const std::string& path) {
    // Also catches the same file queued twice, which the check in preloadBackgroundMusic() does
    // not see.
    if (mImpl->musicFile == file) return;
    if (path.empty()) return mImpl->warnOnce(file, "music file not found");
    // The 1 hands the opened file to the mixer, which closes it. The new music is loaded before
    // the old is freed, so a failure leaves the old one in place.
    Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!m) return mImpl->warnOnce(file, std::string("cannot load music: ") + Mix_GetError());
    Mix_HaltMusic();
    if (mImpl->music) Mix_FreeMusic(mImpl->music);
    mImpl->music = m;
    mImpl->musicFile = file;
    mMusicPlaying = mMusicPaused = false;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    settle();
    mLast = "music:" + file;
    // Without a device the flags still follow the calls, so isBackgroundMusicPlaying() answers as
    // if the music were heard.
    mMusicPlaying = true;
    mMusicPaused = false;
    if (!mDevice) return;
    preloadBackgroundMusic(file);
    // The preload wrote its own entry to mLast, so the music entry is put back.
    mLast = "music:" + file;
    // After a failed load the former music is still held, hence the comparison of names. For music
    // a count of 1 plays once, whereas playEffect() passes 0 for that.
    if (!mImpl->music || mImpl->musicFile != file || Mix_PlayMusic(mImpl->music, loop ? -1 : 1) != 0) {
        mMusicPlaying = false;
        return;
    }
    // Loading a new file cleared this flag, so it is set again.
    mMusicPlaying = true;
    Mix_VolumeMusic(int(mMusicVolume * MIX_MAX_VOLUME));
}

void Audio::stopBackgroundMusic() {
    settle();
    mLast = "stop-music";
    mMusicPlaying = mMusicPaused = false;
    if (mDevice) Mix_HaltMusic();
}

void Audio::pauseBackgroundMusic() {
    settle();
    mLast = "pause-music";
    if (!mMusicPlaying) return;
    mMusicPaused = true;
    if (mDevice) Mix_PauseMusic();
}

void Audio::resumeBackgroundMusic() {
    settle();
    mLast = "resume-music";
    if (!mMusicPlaying) return;
    mMusicPaused = false;
    if (mDevice) Mix_ResumeMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
    mImpl->settle();
    // The mixer counts paused music as playing, so a pause is not mistaken for the end of the
    // track.
    if (mDevice && mMusicPlaying && !Mix_PlayingMusic()) return false;  // a single play has ended
    return mMusicPlaying && !mMusicPaused;
}

void Audio::setBackgroundMusicVolume(float v) {
    settle();
    mMusicVolume = std::clamp(v, 0.0f, 1.0f);
    // Only NaN differs from itself. It passes through the clamp, and converting it to int would be
    // undefined, so it becomes full volume.
    if (!(mMusicVolume == mMusicVolume)) mMusicVolume = 1;
    mLast = "music-volume:" + std::to_string(mMusicVolume);
    if (mDevice) Mix_VolumeMusic(int(mMusicVolume * MIX_MAX_VOLUME));
}

void Audio::preloadEffect(const std::string& file) {
    mLast = "preload:" + file;
    if (queuePreload(false, file)) return;
    settle();
    if (mDevice && !mImpl->effects.count(file)) loadEffect(file, resolve(file));
}

void Audio::loadEffect(const std::string& file, const std::string& path) {
    if (mImpl->effects.count(file)) return;
    if (path.empty()) return mImpl->warnOnce(file, "sound file not found");
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) return mImpl->warnOnce(file, std::string("cannot load sound: ") + Mix_GetError());
    mImpl->effects[file] = chunk;
}

int Audio::playEffect(const std::string& file, bool loop) {
    settle();
    if (!mDevice) {
        mLast = "effect:" + file;
        return -1;
    }
    preloadEffect(file);
    mLast = "effect:" + file;
    auto it = mImpl->effects.find(file);
    // The load failed and has been warned about; -1 is also what the mixer returns when all 16
    // channels are busy.
    if (it == mImpl->effects.end()) return -1;
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    // Sets the volume on the channel the mixer picked, which is known only once the effect has
    // started.
    if (channel >= 0) Mix_Volume(channel, int(mEffectsVolume * MIX_MAX_VOLUME));
    return channel;
}

void Audio::stopAllEffects() {
    settle();
    mLast = "stop-effects";
    if (mDevice) Mix_HaltChannel(-1);
}

void Audio::setEffectsVolume(float v) {
    settle();
    mEffectsVolume = std::clamp(v, 0.0f, 1.0f);
    if (!(mEffectsVolume == mEffectsVolume)) mEffectsVolume = 1;
    mLast = "effects-volume:" + std::to_string(mEffectsVolume);
    if (mDevice) Mix_Volume(-1, int(mEffectsVolume * MIX_MAX_VOLUME));
}

}  // namespace engine
