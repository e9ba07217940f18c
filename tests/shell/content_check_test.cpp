// SPDX-License-Identifier: MIT
// The launch's content check: every file the game loads is held to the size and CRC-32 the generator
// wrote into the manifest, and a damaged or missing file is refused in one line naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/content_manifest.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the bytes, and with them the size and CRC, stay as they are on disk. A
// file that cannot be opened gives an empty string rather than an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ways content gets damaged on a disk or in a download, each made from the good file.
struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> make;  // nullptr: the file is gone
};

// Truncation changes the size, while the zeroed, random and flipped versions keep it, so for those
// the checksum has to tell. The launch check test below takes entry 0 as its truncated file, so
// the order matters.
const Damage kDamages[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"zeroed", [](const std::string& good) { return std::string(good.size(), '\0'); }},
    {"random",
     [](const std::string& good) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 bits(28);
         std::string text(good.size(), '\0');
         for (char& c : text) c = char(bits() & 0xff);
         return text;
     }},
    {"one bit flipped",
     [](const std::string& good) {
         std::string text = good;
         // Flips a single bit of the middle byte, the smallest damage there can be; CRC-32 detects
         // any one-bit change.
         text[text.size() / 2] = char(text[text.size() / 2] ^ 0x10);
         return text;
     }},
    {"missing", nullptr},
};

// One of every kind of file the game loads.
const char* const kFiles[] = {
    "elements/elements_3.png",    "elements/elements_3.plist", "elements/explodeEffect.plist",
    "physics/linesphysics.plist", "ui/ccb/gamelayer.ccbi",     "ui/pics/bt_bg_continue.png",
    "fonts/04b_19.ttf",           "fonts/fallback_cjk.ttc",    "sound/crash.mp3"};

// Gives each test its own temporary folder and the parsed manifest of the generated content. The
// resource root, the log sink and the texture cache are shared by the whole process, so TearDown
// puts them back for the tests that follow.
class ContentCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mDir = fs::temp_directory_path() / (std::string("os-content-check-") + info->name());
        // Clears what an interrupted run may have left, because create_symlink throws when the
        // link already exists.
        fs::remove_all(mDir);
        std::string error;
        ASSERT_TRUE(engine::parseContentManifest(readAll(fs::path(OS_TEST_RESOURCES) / "content.manifest"),
                                                 &mManifest, &error))
            << error;
        mSavedRoot = engine::FileUtils::getInstance().getResourceRoot();
    }
    void TearDown() override {
        // The sink goes first: a test's sink holds a reference to a vector local to the test body,
        // which is already gone by now.
        engine::setLogSink(nullptr);
        engine::TextureCache::getInstance().removeAllTextures();  // drops a prefetch of a damaged root
        engine::FileUtils::getInstance().setResourceRoot(mSavedRoot);
        fs::remove_all(mDir);
    }
    // A content root of links to the game's content, but `file` as `damage` makes it.
    fs::path rootWith(const std::string& name, const std::string& file, const Damage* damage) {
        // Walks the good content and mirrors its folders under a new root. The damaged file is
        // written as a new regular file, not through a link, since writing through a link would
        // overwrite the game's own content.
        const fs::path from(OS_TEST_RESOURCES), to = mDir / name;
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            if (!entry.is_regular_file()) continue;
            const fs::path rel = fs::relative(entry.path(), from), at = to / rel;
            fs::create_directories(at.parent_path());
            // generic_string uses forward slashes on every platform, as the names in kFiles do. An
            // empty `file` matches nothing, so everything is linked; a null damage or a null make
            // leaves the matching file out.
            if (rel.generic_string() != file)
                fs::create_symlink(entry.path(), at);
            else if (damage && damage->make)
                std::ofstream(at, std::ios::binary) << damage->make(readAll(entry.path()));
        }
        return to;
    }

    fs::path mDir;
    engine::ContentManifest mManifest;
    std::string mSavedRoot;
};

TEST_F(ContentCheck, TheGeneratedContentIsWhole) {
    // The check returns the line it would report, so an empty string means that nothing is wrong.
    EXPECT_EQ(engine::checkContentFiles(OS_TEST_RESOURCES, mManifest), "");
}

TEST_F(ContentCheck, EveryDamageToEveryKindOfFileIsOneLineNamingItAndMissingReadsAsDamaged) {
    // Numbers the roots so that no two cases share a folder: 9 files times 5 damages give roots 0
    // to 44.
    int root = 0;
    for (const char* file : kFiles) {
        std::string missingLine;
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(file) + " " + damage.what);
            const fs::path at = rootWith(std::to_string(root++), file, &damage);
            const std::string line = engine::checkContentFiles(at.string(), mManifest);
            EXPECT_NE(line.find((at / file).string()), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos);
            // The same words whatever happened to it, so the line reads the same for every damage.
            std::string words = line;
            // The path holds the root number and so differs from case to case. Cutting its length
            // off the front leaves comparable words, which works because the line begins with the
            // path.
            words.erase(0, (at / file).string().size());
            // The first damage of each file sets the wording that the other four are compared
            // with.
            if (missingLine.empty()) missingLine = words;
            EXPECT_EQ(words, missingLine);
        }
    }
}

TEST_F(ContentCheck, TheLaunchCheckLogsOneLineForAllTheDamageAndPassesWholeContent) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });

    const fs::path whole = rootWith("whole", "", nullptr);
    engine::FileUtils::getInstance().setResourceRoot(whole.string());
    EXPECT_TRUE(engine::verifyContentFiles());
    EXPECT_TRUE(lines.empty());

    const fs::path damaged = rootWith("damaged", "ui/ccb/gamelayer.ccbi", &kDamages[0]);
    // Removes the link, not the font it points to. With the truncated scene this makes two damaged
    // files, so the one line names one of them and counts the other as "and 1 more".
    fs::remove(damaged / "fonts/04b_19.ttf");
    engine::FileUtils::getInstance().setResourceRoot(damaged.string());
    // The other two parts of this test call verifyContentFiles without a prefetch, so the check is
    // covered both with and without the early start.
    engine::prefetchManifestTextures();  // the check starts on its own thread here
    EXPECT_FALSE(engine::verifyContentFiles());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("and 1 more"), std::string::npos) << lines[0];

    lines.clear();
    // A root without even a manifest is also reported in a single line, and that line names the
    // manifest.
    engine::FileUtils::getInstance().setResourceRoot((mDir / "nothing").string());
    EXPECT_FALSE(engine::verifyContentFiles());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("content.manifest"), std::string::npos) << lines[0];
}

// The files on disk are whole here; what is wrong is the manifest, which no longer lists one of
// them. Otherwise damage to that file would go unnoticed.
TEST_F(ContentCheck, AManifestThatLeavesASheetOrOutlineFileUncheckedIsRefused) {
    for (const char* left :
         {"elements/elements_3.png", "elements/character.plist", "physics/linesphysics.plist"}) {
        SCOPED_TRACE(left);
        engine::ContentManifest m = mManifest;
        // Works on a copy, so each round drops exactly one entry from the full manifest.
        std::erase_if(m.files, [&](const engine::ContentFile& f) { return f.name == left; });
        const std::string line = engine::checkContentFiles(OS_TEST_RESOURCES, m);
        EXPECT_NE(line.find(fs::path(left).filename().string()), std::string::npos) << line;
    }
}

TEST_F(ContentCheck, FileLinesAreReadStrictly) {
    engine::ContentManifest m;
    std::string error;
    // The good line shows what is allowed: hex digits in either case, extra spaces and a trailing
    // # note.
    ASSERT_TRUE(engine::parseContentManifest("file ui/pics/a.png 1234 89ABcdef  # note\n", &m, &error))
        << error;
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].name, "ui/pics/a.png");
    EXPECT_EQ(m.files[0].size, 1234u);
    EXPECT_EQ(m.files[0].crc32, 0x89abcdefu);

    // Each line breaks one rule: seven hex digits, a digit that is not hex, a negative size, an
    // exponent, a missing checksum, an extra field, a path that climbs out of the root, an
    // absolute path, and a size too large. The last would fit in 64 bits, so the limit is lower
    // than that.
    for (const char* bad : {"file a.png 12 89abcde\n", "file a.png 12 89abcdeg\n",
                            "file a.png -12 89abcdef\n", "file a.png 1e3 89abcdef\n", "file a.png 12\n",
                            "file a.png 12 89abcdef x\n", "file ../a.png 12 89abcdef\n",
                            "file /a.png 12 89abcdef\n", "file a.png 99999999999999 89abcdef\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::parseContentManifest(bad, &m, &error));
        // The error has to begin with the number of the offending line.
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

}  // namespace
