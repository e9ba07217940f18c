// SPDX-License-Identifier: MIT
#pragma once
// A fresh settings store, a recording host and a clean director for every test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/user_default.h"
#include "harness/RecordingHost.h"

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mDir = std::filesystem::temp_directory_path() /
               (std::string("os-shell-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        engine::UserDefault::getInstance().open((mDir / "settings.db").string());
        engine::FileUtils::getInstance().setResourceRoot(OS_TEST_RESOURCES);
        engine::setCurrentLanguage(engine::Language::English);
        engine::Audio::getInstance().stopBackgroundMusic();
        host.setOnline(true);
        host.setChineseUser(false);
        host.strictQueries = true;  // a query the table does not answer is skipped, as by a host without it
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::UserDefault::getInstance().close();
        std::filesystem::remove_all(mDir);
    }

    ScopedRecordingHost host;
    std::filesystem::path mDir;
};
