// SPDX-License-Identifier: MIT
#pragma once
// What the desktop program remembers between runs that the game's store has no place for: a small
// "desktop.ini" of key=value lines beside the settings store.
#include <string>

namespace desktop {

struct DesktopSettings {
    bool fullscreen = false;
};

inline constexpr const char* kDesktopSettingsFile = "desktop.ini";

// Unknown lines, damaged values and a missing or unreadable file all leave the defaults.
DesktopSettings parseDesktopSettings(const std::string& text);
std::string formatDesktopSettings(const DesktopSettings& s);

DesktopSettings loadDesktopSettings(const std::string& folder);
// Written to a temporary file and renamed over the old one, so a failed write never leaves half a file.
// False with `*error` set when it could not be written.
bool saveDesktopSettings(const std::string& folder, const DesktopSettings& s, std::string* error);

}  // namespace desktop
