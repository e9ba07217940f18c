// SPDX-License-Identifier: MIT
#pragma once
// The one door to the host application's static methods. The JNI bridge looks the classes up once at load
// and each method at every call; the desktop bridge maps them to what a desktop user expects. Both skip a
// call they cannot make (false / empty answer) and never throw.
#include <string>
#include <variant>
#include <vector>

using HostArg = std::variant<std::string, int, bool>;

class HostBridge {
  public:
    virtual ~HostBridge() = default;
    // `cls` is relative to "com/tinkerbox/tool/" (e.g. "AppUtils", "gamecenter/GameCenter").
    // Returns false when the call was skipped.
    virtual bool callStaticVoid(const std::string& cls, const std::string& method,
                                const std::string& signature, const std::vector<HostArg>& args) = 0;
    // A boolean query; `*result` is false when the call was skipped.
    virtual bool callStaticBool(const std::string& cls, const std::string& method,
                                const std::string& signature, const std::vector<HostArg>& args,
                                bool* result) = 0;
};

// The bridge in use; a null bridge (the default) skips every call.
HostBridge* getHostBridge();
void setHostBridge(HostBridge* bridge);  // not owned

// The host's answer to "is the user Chinese?" (AppUtils.isCnUser): start prompts and the texts that follow
// the host rather than the display language read it. False when the host cannot answer.
bool hostSaysChineseUser();
