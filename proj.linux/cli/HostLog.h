// SPDX-License-Identifier: MIT
#pragma once
// The --host-log file: one JSON object a line for every call the game makes to its host.
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

using LogArg = std::variant<std::string, int, bool>;

// A JSON string literal; invalid UTF-8 bytes become U+FFFD so every line stays valid JSON.
std::string jsonString(const std::string& text);
// {"frame":N,"class":"...","method":"...","args":[...]}
std::string hostLogLine(uint64_t frame, const std::string& cls, const std::string& method,
                        const std::vector<LogArg>& args);

class HostLog {
  public:
    HostLog() = default;
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;
    ~HostLog();

    // Truncates or creates the file; false with `*error` set when it cannot be written.
    bool open(const std::string& path, std::string* error);
    bool isOpen() const { return mFile != nullptr; }
    // Written and flushed at once, so a test can read the log while the game still runs.
    void write(uint64_t frame, const std::string& cls, const std::string& method,
               const std::vector<LogArg>& args);
    // Closes the file; false when any line could not be written (or flushed), with `*error` saying why.
    bool close(std::string* error = nullptr);
    // Why a line could not be written ("" while every line was).
    const std::string& failure() const { return mFailure; }

  private:
    void noteFailure(int err);
    std::FILE* mFile = nullptr;
    std::string mPath, mFailure;
};

}  // namespace desktop
