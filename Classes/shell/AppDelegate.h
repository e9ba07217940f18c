// SPDX-License-Identifier: MIT
#pragma once
// The application object: launch once the renderer has a surface; background and foreground notices.
class AppDelegate {
  public:
    // Launch steps of the game (design resolution, search paths, preloads, the game scene). False when
    // the game scene could not be built (one log line says why).
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // After the director has ended: true when the game ended because a menu it needs could not be shown
    // (logged), so the program can end with a failure status rather than as if the player had quit.
    static bool endedOnError();
};
