// SPDX-License-Identifier: MIT
#pragma once
// The game as the phone runs it: SDL's window (the activity's surface), the shared app loop, the game's
// launch, and the teardown once the game has ended. Nothing here is Android-only, so a desktop test runs
// this very program in a real window and pushes SDL events into it.
#include <functional>
#include <string>

namespace engine {
class AppLoop;
}

struct PhoneAppConfig {
    // Where the content is: "" reads the app's packed content (the APK's assets) through SDL.
    std::string resourceRoot;
    // Where the store lives: "" is SDL's preferences folder for the app (a phone's internal storage).
    std::string dataDir;
    // The window asked for; a phone's window is always its whole screen.
    int width = 0, height = 0;
    // Runs on the game's thread before each frame's events are read (tests push SDL events from it).
    std::function<void(engine::AppLoop&)> beforeFrame;
};

// Returns the process's exit status: 0 when the game ended (back on the start menu) or SDL quit, 1 when
// it could not start or its graphics could not be restored.
int runPhoneApp(const PhoneAppConfig& config);

// The host bridge's message box on a phone: the host shows it as a dialog.
void showHostMessageBox(const std::string& text, const std::string& title);
