#pragma once
// A host that records every call ("Class.method" with its arguments) and answers queries from a table.
#include <map>
#include <string>
#include <vector>

#include "host/HostBridge.h"

struct HostCall {
    std::string cls, method, signature;
    std::vector<HostArg> args;
    std::string name() const { return cls + "." + method; }
};

class RecordingHost : public HostBridge {
  public:
    RecordingHost() { setHostBridge(this); }
    ~RecordingHost() override { setHostBridge(nullptr); }

    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override {
        calls.push_back({cls, method, signature, args});
        return true;
    }
    // Unanswered queries are skipped, as a host without the method would.
    bool callStaticBool(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args, bool* result) override {
        calls.push_back({cls, method, signature, args});
        auto it = answers.find(cls + "." + method);
        *result = it != answers.end() && it->second;
        return it != answers.end();
    }

    void setOnline(bool on) { answers["AppUtils.networkStatus"] = on; }
    void setChineseUser(bool cn) { answers["AppUtils.isCnUser"] = cn; }

    // Names of the calls, in order, without the queries when `withQueries` is false.
    std::vector<std::string> names(bool withQueries = true) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (withQueries || c.signature.substr(c.signature.size() - 2) != ")Z") out.push_back(c.name());
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.name() == name;
        return n;
    }
    const HostCall* last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name() == name) return &*it;
        return nullptr;
    }
    void clear() { calls.clear(); }

    std::vector<HostCall> calls;
    std::map<std::string, bool> answers;
};
