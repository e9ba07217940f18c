// SPDX-License-Identifier: MIT
#pragma once
// Input scripts: one event a line, `FRAME EVENT ARGS`, `#` starts a comment. Parsing is pure so tests and
// fuzzers can drive it without a window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

enum class ScriptEventType {
    Down,
    Move,
    Up,
    Cancel,
    Tilt,
    Back,
    Background,
    Foreground,
    Host,
    Screenshot,
    Quit
};

enum class HostEvent { ShareSuccess, WxReward, ClickInterstitial, ClickGameList, ClickRateDialog };

struct ScriptEvent {
    uint64_t frame = 0;
    int line = 0;
    ScriptEventType type = ScriptEventType::Quit;
    int finger = 0;             // touches
    float x = 0, y = 0, z = 0;  // touches (design points) or tilt (g)
    HostEvent host = HostEvent::ShareSuccess;
    int code = 0;      // wx-reward
    std::string file;  // screenshot
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in file order; frames never decrease
    std::string error;                // "NAME:LINE: cause"; empty when the script is good
    bool ok() const { return error.empty(); }
    bool hasQuit() const;
};

inline constexpr int kMaxFingerId = 31;
inline constexpr float kMaxTiltG = 16;

// `name` prefixes error messages (the file name).
InputScript parseInputScript(std::string_view text, const std::string& name);

}  // namespace desktop
