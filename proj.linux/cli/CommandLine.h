// SPDX-License-Identifier: MIT
#pragma once
// The desktop program's command line. Parsing is pure (no engine, no SDL) so tests can drive it directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

enum class LanguageChoice { FromEnvironment, English, Chinese };

struct Options {
    bool headless = false;
    std::optional<uint64_t> frames;  // quit after this many frames
    uint64_t drawEvery = 0;          // headless: also fill every Nth frame (0: only the frames shot)
    std::string screenshot;          // PNG of the last frame, written on exit
    int width = 640, height = 1136;
    bool sizeGiven = false;  // a window may shrink to fit the screen only when no size was asked for
    std::string dataDir;     // empty = the engine's default writable folder
    std::string resources;   // empty = the installed or generated content
    LanguageChoice lang = LanguageChoice::FromEnvironment;
    std::optional<bool> cnUser;  // unset: the host answers as the game's language says
    bool fullscreen = false;
    bool offline = false;
    std::string inputFile;
    std::string hostLog;
    bool dumpStore = false;
    bool testScene = false;
    bool help = false;
    bool version = false;
};

struct CommandLineResult {
    Options options;
    std::string error;  // one line naming the problem; empty when the command line is good
    bool ok() const { return error.empty(); }
};

// argv[0] is the program name and is skipped. Options take their value as the next argument or after '='.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);
CommandLineResult parseCommandLine(int argc, const char* const* argv);

// User text for an error message: control characters become \xNN, so a message stays one line and
// cannot drive the terminal. Long text is cut at 80 bytes.
std::string printable(const std::string& text);

// The --help text (ends with a newline).
std::string usageText();

// Headless runs without --frames and without a `quit` in the script stop after this many frames (10 s).
inline constexpr uint64_t kDefaultHeadlessFrames = 600;
inline constexpr uint64_t kMaxFrames = 1'000'000'000;

}  // namespace desktop
