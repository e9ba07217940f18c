// SPDX-License-Identifier: MIT
#pragma once
// Who gets a touch first, in one table: lower numbers run first, and a modal layer claims every touch at
// its own priority, so each dialog's controls sit just below (before) the layer that blocks the rest.
namespace touch_priority {

constexpr int kBallListMenu = -333;  // the ball list's buttons, above its scroll view
constexpr int kUnlockMenu = -240;    // the unlock dialog's buttons
constexpr int kUnlockDialog = -239;  // the unlock dialog and the theme guide
constexpr int kThemeGuide = -239;
constexpr int kBallListScroll = -229;  // the ball list's scroll view
constexpr int kPickerButton = -228;    // a ball or mode button inside its list or page
constexpr int kBallListDialog = -147;
constexpr int kColorPickerControl = -142;  // the colour wheel and the picker's buttons
constexpr int kColorPickerDialog = -141;
constexpr int kDialogMenu = -140;  // the buttons of the start menu, game over dialog and style chooser
constexpr int kDialog = -139;      // the start menu, game over dialog and style chooser themselves

}  // namespace touch_priority
