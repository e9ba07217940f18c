// SPDX-License-Identifier: MIT
#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Routes each message to the installed sink, or to stderr with its level when there is none. One
// mutex guards the sink and keeps messages from different threads apart.
std::mutex gLogMutex;
std::function<void(LogLevel, const std::string&)> gSink;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void log(LogLevel level, const std::string& message) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gSink) {
        // The lock is held during this call, so a sink must not call log or setLogSink.
        gSink(level, message);
        return;
    }
    std::fprintf(stderr, "orbit-sprint: %s: %s\n", levelName(level), message.c_str());
}

void setLogSink(std::function<void(LogLevel, const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gSink = std::move(sink);
}

}  // namespace engine
