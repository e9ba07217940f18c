// SPDX-License-Identifier: MIT
#include "bench_states.h"

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/GameBallListDialog.h"
#include "shell/GameLayer.h"

namespace bench_states {

bool showScreen(harness::ModeHarness& h, Screen screen, int modeIndex) {
    // Written before launchScene so the flag is in place when the scene starts; Guide alone leaves
    // the stored value as it is.
    if (screen != Screen::Guide) h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
    if (!h.launchScene()) return false;
    h.step(60);
    switch (screen) {
        case Screen::Menu:
        case Screen::Guide:
            return true;
        case Screen::GameOver: {
            Container* field = h.startMode(modeIndex);
            if (!field) return false;
            // A mode without a play row skips this step, and its game over is still raised below.
            if (const harness::ModePlay* play = harness::findModePlay(modeIndex)) play->startPlay(h);
            h.step(30);
            // Ends the game directly with the field's own ball, so no real miss has to be played
            // out.
            field->showGameOver(field->getBall());
            h.runSeconds(1.5f);
            return true;
        }
        case Screen::BallList:
            h.gameLayer()->onShowBallList();
            h.step(60);
            return GameBallListDialog::sIsShowing;
        case Screen::StyleChooser:
            h.gameLayer()->onShowSetColor();
            h.step(60);
            return ChooseGameStyle::sIsShowing;
    }
    return false;
}

Container* playMode(harness::ModeHarness& h, const harness::ModePlay& play, bool top) {
    Container* field = h.startMode(play.modeIndex);
    if (!field) return nullptr;
    play.startPlay(h);
    play.setSpeed(field, top);
    // keepAlive comes before each step, so the mode's upkeep is done before that frame runs.
    for (int i = 0; i < 120; ++i) {
        play.keepAlive(field);
        h.step();
    }
    // Sets the starting speed again, since 120 frames of play may have moved it.
    if (!top) play.setSpeed(field, false);
    return field;
}

std::string modeTitle(int modeIndex) {
    const ModeRecord* record = findModeRecord(modeIndex);
    return record ? std::string(record->title.en()) : std::string();
}

int modeIndexOf(const std::string& title) {
    // Searches only modes with a play row: a catalogue title without one gives -1, and the first
    // match wins.
    for (const harness::ModePlay* play : harness::allModePlays())
        if (modeTitle(play->modeIndex) == title) return play->modeIndex;
    return -1;
}

}  // namespace bench_states
