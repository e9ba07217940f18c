// SPDX-License-Identifier: MIT
#pragma once
// Facts about the device the game runs on, set by the host program.
namespace engine {

enum class Language { English, Chinese, Other };

Language getCurrentLanguage();
void setCurrentLanguage(Language lang);

// Whether a finger hides what it holds. On a phone it does, so modes hide a held ball under the finger;
// a mouse pointer hides nothing, and the desktop program turns this off so the held ball stays in view.
bool fingerHidesWhatItHolds();
void setFingerHidesWhatItHolds(bool hides);

}  // namespace engine
