// SPDX-License-Identifier: MIT
#pragma once
// One-line diagnostics on stderr ("orbit-sprint: warning: ..."); tests can capture them.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };
void log(LogLevel level, const std::string& message);
inline void logWarning(const std::string& m) {
    log(LogLevel::Warning, m);
}
inline void logError(const std::string& m) {
    log(LogLevel::Error, m);
}
inline void logInfo(const std::string& m) {
    log(LogLevel::Info, m);
}
// Replaces the sink (null restores stderr); used by tests to assert on warnings.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);

}  // namespace engine
