// SPDX-License-Identifier: MIT
#include "cli/DesktopSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

// Keeps the desktop program's few remembered choices in a small text file inside a folder the
// caller names. Loading reads the whole file and hands it to the parser, which starts from the
// defaults and changes only what it recognises, so loading has no error to report. Saving formats
// the settings, writes them to a side file and renames that over the real one.
std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

constexpr size_t kMaxFileBytes = 64 * 1024;  // ours is a few bytes; anything bigger is not ours

}  // namespace

DesktopSettings parseDesktopSettings(const std::string& text) {
    DesktopSettings s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Trimming both sides lets " fullscreen = 1\r" read as key "fullscreen" with value "1", so
        // hand edits and CRLF line ends work.
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        if (key == "fullscreen") {
            // Any value but exactly "1" or "0" keeps what was set so far; when the key repeats,
            // the last valid line wins.
            if (value == "1") s.fullscreen = true;
            if (value == "0") s.fullscreen = false;
        }
    }
    return s;
}

std::string formatDesktopSettings(const DesktopSettings& s) {
    return std::string("fullscreen=") + (s.fullscreen ? "1" : "0") + "\n";
}

DesktopSettings loadDesktopSettings(const std::string& folder) {
    std::ifstream in(folder + "/" + kDesktopSettingsFile, std::ios::binary);
    if (!in) return {};
    // One byte over the limit is asked for, so a file of exactly 65536 bytes passes while a longer
    // one fills 65537 and is refused.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case here, so
    // only bad() counts as a read error.
    if (in.bad() || static_cast<size_t>(in.gcount()) > kMaxFileBytes) return {};
    text.resize(static_cast<size_t>(in.gcount()));
    return parseDesktopSettings(text);
}

bool saveDesktopSettings(const std::string& folder, const DesktopSettings& s, std::string* error) {
    const std::string path = folder + "/" + kDesktopSettingsFile, part = path + ".part";
    const std::string text = formatDesktopSettings(s);
    auto failed = [&](const std::string& what) {
        if (error) *error = "cannot save " + path + ": " + what;
        std::remove(part.c_str());
        return false;
    };
    std::FILE* f = std::fopen(part.c_str(), "we");
    if (!f) return failed(std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    // errno is kept now because fclose below may overwrite the reason the write failed.
    const int err = errno;
    // fclose stands first in the test so the file is closed even after a failed write.
    if (std::fclose(f) != 0 || !written) return failed(std::strerror(written ? errno : err));
    if (std::rename(part.c_str(), path.c_str()) != 0) return failed(std::strerror(errno));
    return true;
}

}  // namespace desktop
