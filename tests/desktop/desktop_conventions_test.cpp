// SPDX-License-Identifier: MIT
// Fullscreen remembered between runs, the desktop's language, high-DPI pointer mapping and the gamepad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/DesktopSettings.h"
#include "cli/GamepadPlay.h"
#include "cli/InputMapping.h"
#include "cli/Locale.h"

namespace fs = std::filesystem;
using namespace desktop;

namespace {

// Checks the desktop helpers without opening a window: the settings file, the language choice,
// pointer scaling and gamepad play. Tables pair inputs with expected results; the gamepad table
// holds steps, because a pad remembers its held finger from one call to the next. The settings
// file test needs a real folder, which TempDir names after the process id, empties first and
// deletes at the end. A copy of a TempDir would therefore delete the folder under the original.
struct TempDir {
    TempDir() : path(fs::temp_directory_path() / ("os_desktop_conv_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next load.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    fs::path path;
};

}  // namespace

TEST(DesktopSettings, DamagedOrUnknownValuesFallBackToWindowed) {
    struct Case {
        std::string text;
        bool fullscreen;
    };
    // Only the value 1 turns fullscreen on, once blanks and the carriage return are trimmed: `11`
    // and `yes` don't. The last entry gives its length, 13, so the zero byte after the 1 stays in
    // the string and spoils the value.
    const Case cases[] = {
        {"fullscreen=1\n", true},
        {"  fullscreen = 1 \r\n", true},
        {"fullscreen=0\n", false},
        {"", false},
        {"fullscreen=yes\n", false},
        {"fullscreen=\n", false},
        {"fullscreen=11\n", false},
        {"garbage\x01\xff\nfullscreen=1", true},  // one bad line does not cost the rest
        {"window=1\n", false},
        {std::string("fullscreen=1\0", 13), false},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDesktopSettings(c.text).fullscreen, c.fullscreen) << c.text;
}

TEST(DesktopSettings, SavedChoiceComesBackAndFailuresSaySo) {
    TempDir dir;
    EXPECT_FALSE(loadDesktopSettings(dir.path.string()).fullscreen);  // no file yet
    std::string error;
    ASSERT_TRUE(saveDesktopSettings(dir.path.string(), {true}, &error)) << error;
    EXPECT_TRUE(loadDesktopSettings(dir.path.string()).fullscreen);
    ASSERT_TRUE(saveDesktopSettings(dir.path.string(), {false}, &error)) << error;
    EXPECT_FALSE(loadDesktopSettings(dir.path.string()).fullscreen);
    EXPECT_FALSE(fs::exists(dir.path / "desktop.ini.part"));

    // A folder that is not there: a clear reason, and nothing else touched.
    EXPECT_FALSE(saveDesktopSettings((dir.path / "none").string(), {true}, &error));
    EXPECT_NE(error.find("desktop.ini"), std::string::npos) << error;
    // A file far too big to be ours, or a folder in its place, reads as the defaults.
    dir.write("desktop.ini", "fullscreen=1\n" + std::string(100000, '#'));
    // The file starts with a valid fullscreen=1, so false here shows that its contents weren't
    // simply parsed.
    EXPECT_FALSE(loadDesktopSettings(dir.path.string()).fullscreen);
    fs::remove(dir.path / "desktop.ini");
    fs::create_directory(dir.path / "desktop.ini");
    EXPECT_FALSE(loadDesktopSettings(dir.path.string()).fullscreen);
}

TEST(Locale, FirstNamedLanguageDecides) {
    struct Case {
        LocaleSources s;
        bool chinese;
    };
    // Sources count in the order lcAll, preferred, lcMessages, lang, and the leading letters name
    // the language: `zh_CN.GB2312` stops at the underscore and gives zh. In the POSIX row the
    // first three name nothing, so `fr_FR` decides and the answer is false.
    const Case cases[] = {
        {{"", {}, "", ""}, false},
        {{"", {"zh_CN"}, "", ""}, true},              // LANGUAGE=zh_CN with LANG unset
        {{"", {"en_US", "zh_CN"}, "", ""}, false},    // LANG first, LANGUAGE after it
        {{"", {"C", "zh_TW"}, "", ""}, true},         // the C locale names no language
        {{"en_US.UTF-8", {"zh_CN"}, "", ""}, false},  // LC_ALL overrides
        {{"zh_CN.UTF-8", {"en"}, "", ""}, true},
        {{"C.UTF-8", {"zh"}, "", ""}, true},
        {{"", {}, "zh_HK.UTF-8", "en_US"}, true},  // nothing preferred: as before
        {{"", {}, "", "zh_CN.GB2312"}, true},
        {{"POSIX", {"POSIX"}, "C", "fr_FR"}, false},
        {{"", {"ZH"}, "", ""}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(prefersChinese(c.s), c.chinese) << c.s.lcAll << " " << c.s.lang;
}

TEST(HighDpi, WindowPointsBecomeDrawablePixels) {
    struct Case {
        float x, y;
        int winW, winH, pixW, pixH;
        float px, py;
    };
    // Each axis is scaled by drawable size over window size: 100 * 600 / 400 = 150 and 50 * 300 /
    // 200 = 75. With a zero or negative size there is no usable ratio, and the point comes back
    // unchanged.
    const Case cases[] = {
        {320, 568, 640, 1136, 640, 1136, 320, 568},    // no scaling
        {320, 568, 640, 1136, 1280, 2272, 640, 1136},  // a 2x screen
        {0, 0, 640, 1136, 1280, 2272, 0, 0},
        {640, 1136, 640, 1136, 1280, 2272, 1280, 2272},  // the far corner stays the far corner
        {100, 50, 400, 200, 600, 300, 150, 75},          // 1.5x
        {10, 20, 0, 0, 1280, 2272, 10, 20},              // a window being torn down
        {10, 20, 640, 1136, 0, -1, 10, 20},
    };
    for (const auto& c : cases) {
        const PixelPoint p = windowToPixel(c.x, c.y, c.winW, c.winH, c.pixW, c.pixH);
        EXPECT_FLOAT_EQ(p.x, c.px) << c.winW << "->" << c.pixW;
        EXPECT_FLOAT_EQ(p.y, c.py) << c.winH << "->" << c.pixH;
    }
}

namespace {
using Kind = PadAction::Kind;

// No stick centre is set here, which is what makes A tap the screen's centre instead of grabbing a
// stick.
PadScene plainScene(bool gameOver = false) {
    PadScene s;
    s.screenCentre = {320, 568};
    s.gameOverShowing = gameOver;
    return s;
}

PadScene stickScene() {
    PadScene s = plainScene();
    s.stickCentre = PadPoint{320, 250};
    s.stickRadius = 100;
    return s;
}

// One input and the exact actions it must cause, in order. Press and Release use `button` and
// ignore x and y; Stick does the reverse, so its button is a filler.
struct Step {
    enum { Press, Release, Stick } what;
    PadButton button;
    double x, y;  // the stick, for Stick steps
    std::vector<std::pair<Kind, PadPoint>> expected;
};
}  // namespace

TEST(Gamepad, ButtonsAndStickBecomeTapsAndRetry) {
    struct Case {
        const char* name;
        PadScene scene;
        std::vector<Step> steps;
    };
    // A full push moves the finger 95 points for a stick radius of 100: 320 + 95 = 415. The axes
    // scale separately, so (-0.5, 1) gives 320 - 47.5 = 272.5 and 250 + 95 = 345. Release lifts
    // the finger where it last was, not at the stick's centre.
    const Case cases[] = {
        {"A taps the screen's centre",
         plainScene(),
         {{Step::Press, PadButton::A, 0, 0, {{Kind::Down, {320, 568}}}},
          {Step::Stick, PadButton::A, 1, 0, {}},  // the stick only tilts here
          {Step::Release, PadButton::A, 0, 0, {{Kind::Up, {320, 568}}}}}},
        {"A grabs the on-screen stick, the left stick pushes it",
         stickScene(),
         {{Step::Press, PadButton::A, 0, 0, {{Kind::Down, {320, 250}}}},
          {Step::Stick, PadButton::A, 1, 0, {{Kind::Move, {415, 250}}}},
          {Step::Stick, PadButton::A, -0.5, 1, {{Kind::Move, {272.5f, 345}}}},
          {Step::Release, PadButton::A, 0, 0, {{Kind::Up, {272.5f, 345}}}},
          {Step::Stick, PadButton::A, 0, 0, {}}}},
        {"A pressed with the stick already pushed lands then moves",
         stickScene(),
         {{Step::Stick, PadButton::A, 0, -1, {}},
          {Step::Press, PadButton::A, 0, 0, {{Kind::Down, {320, 250}}, {Kind::Move, {320, 155}}}},
          {Step::Press, PadButton::A, 0, 0, {}},  // a second press while held adds no finger
          {Step::Release, PadButton::A, 0, 0, {{Kind::Up, {320, 155}}}},
          {Step::Release, PadButton::A, 0, 0, {}}}},
        {"Start retries only after a game over",
         plainScene(true),
         {{Step::Press, PadButton::Start, 0, 0, {{Kind::Retry, {}}}},
          {Step::Release, PadButton::Start, 0, 0, {}}}},
        {"Start during play does nothing", plainScene(false), {{Step::Press, PadButton::Start, 0, 0, {}}}},
        {"other buttons do nothing", plainScene(true), {{Step::Press, PadButton::Other, 0, 0, {}}}},
    };
    for (const auto& c : cases) {
        // One pad lives through all steps of a case, because the held finger and the last stick
        // position carry over between calls; the next case starts with a new one.
        GamepadPlay pad;
        for (const Step& step : c.steps) {
            // stick() gets no scene, so the pad has to remember the stick's centre and radius from
            // the press.
            const std::vector<PadAction> got =
                step.what == Step::Stick ? pad.stick(step.x, step.y)
                                         : pad.button(step.button, step.what == Step::Press, c.scene);
            // A wrong count has to stop the test here, since the loop below indexes both lists by
            // the size of `got`.
            ASSERT_EQ(got.size(), step.expected.size()) << c.name;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].kind, step.expected[i].first) << c.name;
                EXPECT_FLOAT_EQ(got[i].at.x, step.expected[i].second.x) << c.name;
                EXPECT_FLOAT_EQ(got[i].at.y, step.expected[i].second.y) << c.name;
            }
        }
    }
}

TEST(Gamepad, ForgettingTheFingerLeavesNoUpBehind) {
    GamepadPlay pad;
    pad.button(PadButton::A, true, stickScene());
    EXPECT_TRUE(pad.holding());
    pad.forget();  // focus lost: the program cancels the finger itself
    EXPECT_FALSE(pad.holding());
    EXPECT_TRUE(pad.button(PadButton::A, false, stickScene()).empty());
    EXPECT_TRUE(pad.stick(1, 1).empty());
}
