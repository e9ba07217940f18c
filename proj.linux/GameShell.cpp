// SPDX-License-Identifier: MIT
#include "Shell.h"

#include "shell/AppDelegate.h"

namespace {

// Lets the desktop program drive the game through the Shell interface: calls are forwarded to the
// AppDelegate held by value, except endedOnError, which asks a static function of AppDelegate.
class GameShell : public Shell {
  public:
    bool launch() override { return mApp.applicationDidFinishLaunching(); }
    void enterBackground() override { mApp.applicationDidEnterBackground(); }
    void enterForeground() override { mApp.applicationWillEnterForeground(); }
    bool endedOnError() const override { return AppDelegate::endedOnError(); }

  private:
    AppDelegate mApp;
};

}  // namespace

std::unique_ptr<Shell> createGameShell() {
    return std::make_unique<GameShell>();
}
