// SPDX-License-Identifier: MIT
#pragma once
// The facts of one mode, as the catalogue keeps them. A playfield gets its record from the catalogue when
// it is made, so no mode repeats its prompt or tests a stored index.
#include <type_traits>

#include "base/StringValue.h"
#include "engine/ref.h"

class Container;
struct ModeRecord;

enum class ModeAccess {
    Free,
    RateLocked,   // plays once "KEY_RATED_FOR_MODE_1" is 1
    ShareLocked,  // plays once "KEY_SHARED_FOR_MODE_1" is 1
    StoreLink,    // no play: opens another game's store page
};

// How play begins once the playfield is laid out, at the start and after a retry.
struct PlayStart {
    // A countdown "2", "1", "GO!" on a timer; modes name each value where they state it.
    struct Countdown {
        float first = 1.0f;  // seconds a step lasts at the first start
        float retry = 0.8f;  // seconds a step lasts after a retry
        float go = 0.8f;     // from "GO!" to play
        int quiet = 0;       // steps that keep the prompt up before "2"
    };
    // No countdown: play begins by itself this long after the start or a retry; the prompt stays.
    struct Delay {
        float first = 0.3f;
        float retry = 0.3f;
    };
    enum class Kind { OnInput, Countdown, Delayed };
    Kind kind = Kind::OnInput;
    float firstInterval = 1.0f;
    float retryInterval = 0.8f;
    float goDelay = 0.8f;
    int quietSteps = 0;

    // Paused until the mode calls beginPlay() from its input handler.
    static constexpr PlayStart onInput() { return {}; }
    static constexpr PlayStart countdown(Countdown c) {
        return {Kind::Countdown, c.first, c.retry, c.go, c.quiet};
    }
    static constexpr PlayStart after(Delay d) { return {Kind::Delayed, d.first, d.retry, 0.0f, 0}; }
};

// When the playfield keeps the host's banner ad out of the way.
enum class BannerRule {
    Shown,                // the scene's own rule
    HiddenWhilePlaying,   // hidden as the playfield is laid out and again as play begins
    HiddenFromEveryMove,  // hidden at every input that plays (the mode's beginPlay())
};

using PlayfieldFactory = engine::Ptr<Container> (*)(const ModeRecord&);

struct ModeRecord {
    int index;
    PlayfieldFactory create;  // null for the store link
    StringValue title;
    StringValue gameOverLabel;
    const char* bestScoreKey;   // null for the store link
    const char* leaderboardId;  // null for the store link
    ModeAccess access;
    StringValue prompt;       // texts null when the mode shows no text prompt
    StringValue promptImage;  // a picture instead of text (PANEL); null otherwise
    float tipY = 400;         // where the scene puts the tip label during this mode
    bool dualSheet = false;   // the playfield draws from a batch of "elements-dual.png"
    float labelSize = 30;     // the title's font size on its menu button
    BannerRule banner = BannerRule::Shown;
    PlayStart start = PlayStart::onInput();  // how play begins, at the start and after a retry
};

// A playfield class is ready to be played unless its header says otherwise (a mode still to be built).
template <class T>
struct PlayfieldReady : std::true_type {};

// The one way a playfield is made: construct, hand it its record, initialise; null when set-up fails.
template <class T>
engine::Ptr<Container> makePlayfield(const ModeRecord& record) {
    engine::Ptr<T> playfield(new T());
    playfield->setModeRecord(&record);
    if (!playfield->init()) return nullptr;
    return playfield;
}
