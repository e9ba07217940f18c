// SPDX-License-Identifier: MIT
#pragma once
// The persistent key-value store: string keys and values in an SQLite file in the writable folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class UserDefault {
  public:
    static UserDefault& getInstance();  // opens <writable path>/settings.db on first use

    // Opens (or reopens) the store at `path`. A file that cannot be opened or is damaged is renamed to
    // "<path>.damaged-<timestamp>" with a one-line warning and a fresh store is used; never fails hard.
    void open(const std::string& path);
    void close();
    const std::string& getPath() const { return mPath; }

    bool hasKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);
    // Writes every change made since the last flush in one transaction; durable when it returns.
    void flush();
    // Every record, sorted by key (what the desktop program's --dump-store prints).
    std::vector<std::pair<std::string, std::string>> allRecords() const;

    struct Impl;
    UserDefault();
    ~UserDefault();

  private:
    void ensureOpen() const;
    std::unique_ptr<Impl> mImpl;
    std::string mPath;
};

}  // namespace engine
