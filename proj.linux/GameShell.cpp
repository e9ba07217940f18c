// SPDX-License-Identifier: MIT
#include "Shell.h"

#include "engine/content_manifest.h"
#include "shell/AppDelegate.h"

namespace {

class GameShell : public Shell {
  public:
    // Damaged content would break a mode unseen: the launch refuses it in one line instead.
    bool launch() override { return engine::verifyContentFiles() && mApp.applicationDidFinishLaunching(); }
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
