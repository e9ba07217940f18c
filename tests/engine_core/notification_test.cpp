// SPDX-License-Identifier: MIT
// Notifications: delivery by name, and observers that come and go while a post is running.
#include "engine/notification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Observes while it lives, as a dialog would.
struct Watcher {
    Watcher(Log* log, std::string name) : mLog(log), mName(std::move(name)) {
        NotificationCenter::getInstance().addObserver(this, "ping", [this](Ref*) { mLog->push_back(mName); });
    }
    ~Watcher() { NotificationCenter::getInstance().removeAllObservers(this); }
    Log* mLog;
    std::string mName;
};

TEST(NotificationTest, ObserversComeAndGoSafelyDuringAPost) {
    auto& nc = NotificationCenter::getInstance();
    Log log;
    auto a = std::make_unique<Watcher>(&log, "a");
    auto b = std::make_unique<Watcher>(&log, "b");
    int owner = 0;
    nc.addObserver(&owner, "ping", [&](Ref*) {
        log.push_back("owner");
        b.reset();  // removed before its turn: not called
        nc.addObserver(&log, "ping", [&](Ref*) { log.push_back("late"); });
    });
    nc.addObserver(&owner, "other", [&](Ref*) { log.push_back("other"); });
    // Put `b` after the owner in call order: it observes again, which moves it to the end.
    nc.addObserver(b.get(), "ping", [&log](Ref*) { log.push_back("b"); });
    nc.postNotification("ping");
    EXPECT_EQ(log, (Log{"a", "owner"}));
    log.clear();
    nc.removeObserver(&owner, "ping");
    nc.postNotification("ping");
    EXPECT_EQ(log, (Log{"a", "late"}));

    // A callback that frees the last owner of another observer, whose destructor unregisters it.
    log.clear();
    auto held = std::make_shared<Watcher>(&log, "held");
    nc.addObserver(&owner, "drop", [held](Ref*) {});
    held.reset();
    nc.removeAllObservers(&owner);  // frees the callback, and with it the watcher
    nc.postNotification("ping");
    EXPECT_EQ(log, (Log{"a", "late"}));
    EXPECT_EQ(nc.observerCount("drop"), 0u);
    nc.removeAllObservers(&log);
    a.reset();
    EXPECT_EQ(nc.observerCount("ping"), 0u);
}

}  // namespace
