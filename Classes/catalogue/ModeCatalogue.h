// SPDX-License-Identifier: MIT
#pragma once
// Every per-mode value, looked up by mode index (0..44, stored under "KEY_CURRENT_LEVEL"). A row names its
// playfield class; the row goes live once the class is ready (its header no longer opts out).
#include "base/GameTexts.h"

#include "playfield/ModeRecord.h"

inline constexpr int kModeCount = 45;
// The start menu shows the modes in index order, this many to a page.
inline constexpr int kModesPerPage = 12;
inline constexpr int kModePageCount = (kModeCount + kModesPerPage - 1) / kModesPerPage;
inline constexpr int kStoreLinkModeIndex = 26;
inline constexpr const char* kStoreLinkPackage = "com.qmv.games.glintwarren";

// The record of an index, or null outside 0..44.
const ModeRecord* findModeRecord(int index);
// The record whose best score and leaderboard an index uses: its own, or mode 0's when it has none.
const ModeRecord& scoreRecordFor(int index);
// The stored current mode index (absent reads as 0; may be out of range).
int getCurrentModeIndex();
// The mode of the game on screen, kept from its start: another copy of the game on the same store may
// change the stored current mode meanwhile, and the run's score must not be filed under that one.
// The stored current mode while no game runs.
int getModeInPlay();
void setModeInPlay(int index);  // a game of `index` starts; -1 when it is left for the menu
// A new playfield of the mode, or null when the index names no playfield (yet).
engine::Ptr<Container> createPlayfieldFor(int index);
// The start prompt in the host user's language; null when the mode has none.
const char* getModePrompt(int index);
const char* getModePromptImage(int index);
