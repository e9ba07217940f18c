// SPDX-License-Identifier: MIT
// Content lookup through search paths, and the writable folder.
#include "engine/file_utils.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The fixture builds a small content tree in a temporary folder, points the shared FileUtils at
// its res folder with search paths hd and sd, and collects log messages. Tests then ask for names
// and compare the text they get, which tells which copy was found. Because FileUtils is a
// singleton, the old root and search paths are saved before they are changed and put back
// afterwards.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("os-files-" + std::to_string(getpid()));
        fs::remove_all(root);
        write("res/hd/a.png", "hd");
        write("res/sd/a.png", "sd");
        write("res/sd/b.png", "sd-b");
        write("res/c.png", "root-c");
        // This file exists but lies beside res, so a lookup that fails to find it was refused and
        // did not merely miss.
        write("secret.txt", "outside");
        saved = files().getSearchPaths();
        savedRoot = files().getResourceRoot();
        files().setResourceRoot((root / "res").string());
        files().setSearchPaths({"hd", "sd"});
        // The sink keeps messages of every level and captures this fixture, so TearDown must clear
        // it before the fixture is destroyed.
        setLogSink([this](LogLevel, const std::string& m) { warnings.push_back(m); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        files().setSearchPaths(saved);
        files().setResourceRoot(savedRoot);
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before any test reads it.
        std::ofstream(p) << text;
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    fs::path root;
    std::vector<std::string> saved;
    std::string savedRoot;
    std::vector<std::string> warnings;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    EXPECT_EQ(files().getFileData("a.png").value_or(""), "hd");
    EXPECT_EQ(files().getFileData("b.png").value_or(""), "sd-b");
    EXPECT_EQ(files().getFileData("c.png").value_or(""), "root-c");
    // The a.png lookup was already answered from hd; a remembered path would now give the wrong
    // copy.
    files().setSearchPaths({"sd", "hd"});
    EXPECT_EQ(files().getFileData("a.png").value_or(""), "sd");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FileUtilsTest, MissingAndEscapingNamesAreNotFound) {
    EXPECT_EQ(files().fullPathForFilename("nope.png"), "");
    EXPECT_FALSE(files().getFileData("nope.png"));
    // Only getFileData logs a miss. The fullPathForFilename call before it adds no message, so the
    // count is one.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nope.png"), std::string::npos);

    for (const char* name : {"../secret.txt", "hd/../../secret.txt", "..", "sd/.."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files().fullPathForFilename(name), "");
    }
    // The program's own absolute paths are taken as they are.
    std::string absolute = (root / "res" / ".." / "secret.txt").string();
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files().fullPathForFilename("hd"), "");  // folders are not files
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgAndIsCreated) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set.
    std::string keep = old ? old : "";
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    // Separate instances keep the writable folder of the shared FileUtils out of this test.
    FileUtils local;
    std::string w = local.getWritablePath();
    EXPECT_EQ(w, (root / "xdg" / "orbit-sprint").string());
    EXPECT_TRUE(fs::is_directory(w));
    local.setWritablePath((root / "other" / "deep").string());
    EXPECT_TRUE(fs::is_directory(root / "other" / "deep"));
    EXPECT_EQ(local.getWritablePath(), (root / "other" / "deep").string());
    // SDL's preferences folder, where a phone keeps the store, is on a desktop the folder it always used.
    FileUtils pref;
    // XDG_DATA_HOME must still point into the temporary tree here, since SDL derives its folder
    // from it too.
    ASSERT_TRUE(pref.usePrefPath("", "orbit-sprint"));
    EXPECT_EQ(pref.getWritablePath(), w);
    if (old) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// A phone's content is the APK's assets: an empty root reads relative names through SDL's file layer,
// which on a desktop reads them from the working folder.
TEST_F(FileUtilsTest, AnEmptyRootReadsPackedContentByRelativeName) {
    const fs::path cwd = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the ASSERT below,
    // which could leave the test early, and before TearDown deletes the tree.
    fs::current_path(root / "res");
    files().setResourceRoot("");
    EXPECT_EQ(files().getResourceRoot(), "");
    EXPECT_EQ(files().fullPathForFilename("a.png"), "hd/a.png");
    EXPECT_EQ(files().getFileData("c.png").value_or(""), "root-c");
    EXPECT_EQ(files().fullPathForFilename("hd"), "");  // a folder cannot be opened as content
    EXPECT_FALSE(files().getFileData("nope.png"));
    fs::current_path(cwd);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nope.png: file not found"), std::string::npos);
}

TEST_F(FileUtilsTest, ReadingAFileThatCannotBeReadSaysWhy) {
    std::string error;
    EXPECT_FALSE(FileUtils::readFile((root / "missing.txt").string(), &error));
    EXPECT_NE(error.find("cannot open file"), std::string::npos);
    // Without this, the message from the first failure would satisfy the non-empty check after the
    // second.
    error.clear();
    EXPECT_FALSE(FileUtils::readFile((root / "res").string(), &error));  // a folder reads nothing
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileUtils::readFile((root / "secret.txt").string(), &error).value_or(""), "outside");
}

}  // namespace
