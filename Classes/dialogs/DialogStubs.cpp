// Placeholder dialogs so the scene links before the real dialogs land; the dialog engineer deletes this.
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/GameBallListDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameStartDialog.h"

// Supplies the static members of four dialogs with nothing behind them: show() only raises
// sIsShowing and hide() lowers it. No node is built, sInstance stays null and the listener is
// dropped, so none of its callbacks arrives.
GameStartDialog* GameStartDialog::sInstance = nullptr;
bool GameStartDialog::sIsShowing = false;
// The arguments are ignored, and the flag stays true until other code calls hide(), as there is no
// button to do it.
void GameStartDialog::show(engine::Node*, int, GameStartDialogListener*) { sIsShowing = true; }
void GameStartDialog::hide() { sIsShowing = false; }
GameOverDialog* GameOverDialog::sInstance = nullptr;
bool GameOverDialog::sIsShowing = false;
void GameOverDialog::show(engine::Node*, int, GameOverDialogListener*) { sIsShowing = true; }
void GameOverDialog::hide() { sIsShowing = false; }
ChooseGameStyle* ChooseGameStyle::sInstance = nullptr;
bool ChooseGameStyle::sIsShowing = false;
void ChooseGameStyle::show(engine::Node*, int, ChooseGameStyleListener*) { sIsShowing = true; }
void ChooseGameStyle::hide() { sIsShowing = false; }
GameBallListDialog* GameBallListDialog::sInstance = nullptr;
bool GameBallListDialog::sIsShowing = false;
void GameBallListDialog::show(engine::Node*, int, GameBallListDialogListener*) { sIsShowing = true; }
void GameBallListDialog::hide() { sIsShowing = false; }
