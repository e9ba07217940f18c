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

    // Opens (or reopens) the store at `path`; never fails hard. A file SQLite reports as damaged or as no
    // database is renamed to "<path>.damaged-<timestamp>" and a fresh store is used. Any other failure (a
    // full disk, a read-only file or folder, a lock held too long) leaves the file as it is: its records
    // are read if they can be, and changes last only this run. Either way one line is logged.
    void open(const std::string& path);
    // Flushes, then logs one line if saves failed after the first warning or changes could not be saved.
    void close();
    const std::string& getPath() const { return mPath; }
    // False while changes cannot reach the file (it could not be opened for writing). Such a store tries the
    // file again at every flush and saves what it staged once it can.
    bool isDurable() const;

    // Reads see what other writers committed to the file since (checked cheaply on every read).
    bool hasKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);
    // Writes every change made since the last flush in one transaction; durable when it returns. A failed
    // flush keeps the changes staged for the next one; only the first failure of a run is logged.
    void flush();
    // Every record, sorted by key (what the desktop program's --dump-store prints).
    std::vector<std::pair<std::string, std::string>> allRecords() const;

    // Decides what a flush stores for `key` when another writer stored `theirs` there since this store
    // last read or wrote the record, and it differs from the staged `ours`. Without one, ours wins.
    using Merge = std::function<std::string(const std::string& key, const std::string& theirs,
                                            const std::string& ours)>;
    void setMerge(Merge merge);
    // Called once per opening, the first time the store finds changes cannot be saved (at the opening or
    // at a flush), so the player can be told; at once when that has already happened.
    void setTroubleHandler(std::function<void()> handler);

    struct Impl;
    UserDefault();
    ~UserDefault();

  private:
    void ensureOpen() const;
    std::unique_ptr<Impl> mImpl;
    std::string mPath;
};

}  // namespace engine
