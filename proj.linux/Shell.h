// SPDX-License-Identifier: MIT
#pragma once
// What the desktop program runs: the game (through the application object) or the engine test scene.
#include <memory>

class DesktopHost;

class Shell {
  public:
    virtual ~Shell() = default;
    virtual bool launch() = 0;  // false: the scene could not be built (already logged)
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // True when the game ended itself because it could not go on (a menu that cannot be shown).
    virtual bool endedOnError() const { return false; }
};

// Sprites, an English and a Chinese label, a particle burst on every tap and a menu whose items call the
// desktop host directly (share, rate, leaderboard), so a click has an effect in the host log.
std::unique_ptr<Shell> createTestSceneShell(DesktopHost& host);
// The game itself (the application object).
std::unique_ptr<Shell> createGameShell();
