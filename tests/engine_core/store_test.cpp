// SPDX-License-Identifier: MIT
// The persistent key-value store: durability, staging, and recovery from damaged files.
#include "engine/user_default.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("os-store-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.db").string();
        setLogSink([this](LogLevel, const std::string& m) { warnings.push_back(m); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        fs::remove_all(dir);
    }
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n.rfind("settings.db.damaged-", 0) == 0 && n.find("-wal") == std::string::npos)
                out.push_back(n);
        }
        return out;
    }

    fs::path dir;
    std::string path;
    std::vector<std::string> warnings;
};

TEST_F(StoreTest, FlushedValuesSurviveReopeningAndUnflushedOnesAreVisibleMeanwhile) {
    {
        UserDefault s;
        s.open(path);
        EXPECT_EQ(s.getStringForKey("absent", "dflt"), "dflt");
        s.setStringForKey("b", "2");
        s.setStringForKey("a", "it's \"quoted\"; DROP TABLE kv; --");
        s.setStringForKey("gone", "x");
        EXPECT_EQ(s.getStringForKey("b"), "2");  // staged, not yet written
        s.flush();
        s.removeKey("gone");
        s.setStringForKey("b", "3");
        s.flush();
    }
    UserDefault s;
    s.open(path);
    EXPECT_EQ(s.getStringForKey("a"), "it's \"quoted\"; DROP TABLE kv; --");
    EXPECT_EQ(s.getStringForKey("b"), "3");
    EXPECT_FALSE(s.hasKey("gone"));
    auto all = s.allRecords();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "a");
    EXPECT_EQ(all[1].first, "b");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, AKillRightAfterFlushLosesNothing) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault s;
        s.open(path);
        for (int i = 0; i < 50; ++i) s.setStringForKey("key" + std::to_string(i), std::to_string(i * i));
        s.flush();
        s.setStringForKey("never-flushed", "x");
        _exit(9);  // no destructors, no close: as abrupt as a kill
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);

    UserDefault s;
    s.open(path);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(s.getStringForKey("key" + std::to_string(i)), std::to_string(i * i));
    EXPECT_FALSE(s.hasKey("never-flushed"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, DamagedFilesAreSetAsideAndAFreshStoreWorks) {
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"garbage bytes",
         [](const std::string& p) {
             std::ofstream f(p, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 8192; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
         }},
        {"truncated database",
         [](const std::string& p) {
             {
                 UserDefault s;
                 s.open(p);
                 for (int i = 0; i < 400; ++i)
                     s.setStringForKey("k" + std::to_string(i), std::string(200, 'v'));
                 s.flush();
             }  // closing checkpoints the journal into the file
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         }},
    };
    for (auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        damage.apply(path);
        warnings.clear();

        UserDefault s;
        s.open(path);
        EXPECT_EQ(warnings.size(), 1u);
        ASSERT_EQ(asideFiles().size(), 1u);
        s.setStringForKey("k", "fresh");
        s.flush();
        s.close();
        s.open(path);
        EXPECT_EQ(s.getStringForKey("k"), "fresh");
        EXPECT_EQ(s.allRecords().size(), 1u);
    }
}

TEST_F(StoreTest, ClosingSavesStagedChanges) {
    {
        UserDefault s;
        s.open(path);
        s.setStringForKey("k", "v");
    }
    UserDefault s;
    s.open(path);
    EXPECT_EQ(s.getStringForKey("k"), "v");
}

}  // namespace
