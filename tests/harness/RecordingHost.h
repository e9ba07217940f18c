// SPDX-License-Identifier: MIT
#pragma once
// The one host double of the tests: records every call the game makes to its host and answers queries
// from a table. Calls and answers are named "method" or "Class.method" ("isCnUser",
// "gamecenter/GameCenter.isSignedIn"); a name matches either way.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "base/HostBridge.h"

struct HostCall {
    std::string cls, method, signature;
    std::vector<HostArg> args;

    std::string name() const { return cls + "." + method; }
    bool is(const std::string& n) const { return n == method || n == name(); }
    bool isQuery() const {
        return signature.size() >= 2 && signature.compare(signature.size() - 2, 2, ")Z") == 0;
    }
    std::string text(size_t i) const {
        return i < args.size() && std::holds_alternative<std::string>(args[i])
                   ? std::get<std::string>(args[i])
                   : "";
    }
    int integer(size_t i) const {
        return i < args.size() && std::holds_alternative<int>(args[i]) ? std::get<int>(args[i]) : 0;
    }
};

class RecordingHost : public HostBridge {
  public:
    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override {
        calls.push_back({cls, method, signature, args});
        return true;
    }
    // An unanswered query reads false; with `strictQueries` it is skipped instead, as a host without the
    // method would skip it.
    bool callStaticBool(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args, bool* result) override {
        calls.push_back({cls, method, signature, args});
        auto it = answers.find(cls + "." + method);
        if (it == answers.end()) it = answers.find(method);
        *result = it != answers.end() && it->second;
        return !strictQueries || it != answers.end();
    }

    void setOnline(bool on) { answers["AppUtils.networkStatus"] = on; }
    void setChineseUser(bool cn) { answers["AppUtils.isCnUser"] = cn; }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.is(name);
        return n;
    }
    const HostCall* last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->is(name)) return &*it;
        return nullptr;
    }
    // "Class.method" of every call in order, without the queries when `withQueries` is false.
    std::vector<std::string> names(bool withQueries = true) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (withQueries || !c.isQuery()) out.push_back(c.name());
        return out;
    }
    // Analytics events of one action.
    int events(const std::string& action) const {
        int n = 0;
        for (const auto& c : calls) n += c.method == "sendEvent" && c.text(1) == action;
        return n;
    }
    void clear() { calls.clear(); }

    std::vector<HostCall> calls;
    std::map<std::string, bool> answers;
    bool strictQueries = false;
};

// Installs a recording host for the lifetime of a test fixture.
class ScopedRecordingHost : public RecordingHost {
  public:
    ScopedRecordingHost() { setHostBridge(this); }
    ~ScopedRecordingHost() override { setHostBridge(nullptr); }
};
