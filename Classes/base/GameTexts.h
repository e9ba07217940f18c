// SPDX-License-Identifier: MIT
#pragma once
// The game's shared texts (mode titles live in ModeCatalogue) and its font.
#include "base/StringValue.h"

// The font of every label the code creates.
inline constexpr const char* fontList = "fonts/04b_19.ttf";

namespace GameTexts {
extern const StringValue kGameTitle;
extern const StringValue kSubtitle;
extern const StringValue kStyleTitle;
extern const StringValue kStyleHint;
extern const StringValue kBack;
extern const StringValue kConfirm;
extern const StringValue kCancel;
extern const StringValue kColorPickerTitle;
extern const StringValue kColorPickerCancel;
extern const StringValue kColorPickerConfirm;
extern const StringValue kOffline;
// The store cannot save (a full or read-only disk): told once a run, on screen.
extern const StringValue kCannotSave;
extern const StringValue kStyleGuide;
extern const StringValue kBallListTitle;
extern const StringValue kTimeLeft;  // printf format with one double
extern const StringValue kStart;

// The resume hint follows the host's answer to whether the user is Chinese, not the display language.
extern const StringValue kResumeHint;
const char* resumeHint();
}  // namespace GameTexts
