#pragma once
// Every per-mode value, looked up by mode index (0..44, stored under "KEY_CURRENT_LEVEL"). Adding a
// playfield to a mode is filling in `create` in its row.
#include "engine/ref.h"
#include "shell/GameTexts.h"
#include "shell/StringValue.h"

class Container;

enum class ModeAccess {
    Free,
    RateLocked,   // plays once "KEY_RATED_FOR_MODE_1" is 1
    ShareLocked,  // plays once "KEY_SHARED_FOR_MODE_1" is 1
    StoreLink,    // no play: opens another game's store page
};

struct ModeRecord {
    int index;
    engine::Ptr<Container> (*create)();  // null while the mode has no playfield
    StringValue title;
    StringValue gameOverLabel;
    const char* bestScoreKey;   // null for the store link
    const char* leaderboardId;  // null for the store link
    ModeAccess access;
    StringValue prompt;       // texts null when the mode shows no text prompt
    StringValue promptImage;  // a picture instead of text (PANEL); null otherwise
};

// Adapts a playfield class's create() to the record's factory type.
template <class T>
engine::Ptr<Container> makePlayfield() {
    return T::create();
}

inline constexpr int kModeCount = 45;
inline constexpr int kStoreLinkModeIndex = 26;
inline constexpr const char* kStoreLinkPackage = "com.qmv.games.glintwarren";

// The record of an index, or null outside 0..44.
const ModeRecord* findModeRecord(int index);
// The record whose best score and leaderboard an index uses: its own, or mode 0's when it has none.
const ModeRecord& scoreRecordFor(int index);
// The stored current mode index (absent reads as 0; may be out of range).
int getCurrentModeIndex();
// A new playfield of the mode, or null when the index names no playfield (yet).
engine::Ptr<Container> createPlayfieldFor(int index);
// The start prompt in the host user's language; null when the mode has none.
const char* getModePrompt(int index);
const char* getModePromptImage(int index);
