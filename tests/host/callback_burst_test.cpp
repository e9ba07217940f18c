// SPDX-License-Identifier: MIT
// Host callbacks that pile up while the game is not running (in the background, before its first frame)
// reach the main thread folded: every reward and every kind of click still lands, in one task and one
// durable save, instead of one task and one disk sync each.
#include <filesystem>
#include <thread>

#include "base/MyCCUserDefault.h"
#include "host/HostCallbacks.h"
#include "shell/ShellFixture.h"

namespace {

class CallbackBurst : public ShellFixture {
  protected:
    // What the store's write-ahead log holds: it grows by at least a page with every durable save.
    uintmax_t walBytes() {
        std::error_code ec;
        const auto size = std::filesystem::file_size(mDir / "settings.db-wal", ec);
        return ec ? 0 : size;
    }
    int events(const std::string& action) {
        int n = 0;
        for (const HostCall& call : host.calls)
            if (call.is("MyAnalytics.sendEvent") && call.text(1) == action) ++n;
        return n;
    }
};

TEST_F(CallbackBurst, AHundredThousandCallbacksWhileNoGameRunsLandAsOneOfEachKindInOneSave) {
    auto& director = engine::Director::getInstance();
    // One save on its own, for the size a durable save adds to the log.
    MyCCUserDefault::saveIntForKey(kSettingMenuCounter, 1);
    const uintmax_t before = walBytes();
    MyCCUserDefault::saveIntForKey(kSettingMenuCounter, 2);
    const uintmax_t oneSave = walBytes() - before;
    ASSERT_GT(oneSave, 0u);

    director.stopAnimation();  // in the background: only posted tasks run
    std::thread hostThread([] {
        for (int i = 0; i < 25000; ++i) {
            HostCallbacks::onShareSuccess();
            HostCallbacks::onRewardWX(i % 2 ? 0 : 3);
            HostCallbacks::onClickRateDialog();
            HostCallbacks::onClickMyGameList();
        }
    });
    hostThread.join();
    host.clear();
    const uintmax_t beforeBurst = walBytes();
    director.step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
    EXPECT_EQ(events("Share Success"), 1);
    EXPECT_EQ(events("Click Rate"), 1);
    EXPECT_EQ(events("Click MyGameList"), 1);
    EXPECT_EQ(events("Click MyAppInterstitial"), 0);  // never sent
    EXPECT_LE(walBytes() - beforeBurst, oneSave);

    // Drained means ready again: the next callback is a task of its own.
    host.clear();
    HostCallbacks::onClickMyAppInterstitial();
    director.step(0.016f);
    EXPECT_EQ(events("Click MyAppInterstitial"), 1);
    director.startAnimation();
}

TEST_F(CallbackBurst, ARewardWhoseTaskTheDirectorDroppedLandsWithTheNextCallback) {
    HostCallbacks::onRewardWX(0);
    engine::Director::getInstance().reset();  // drops what was posted
    HostCallbacks::onClickRateDialog();
    engine::Director::getInstance().step(0.016f);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
    EXPECT_EQ(events("Click Rate"), 1);
}

}  // namespace
