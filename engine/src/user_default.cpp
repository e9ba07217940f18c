// SPDX-License-Identifier: MIT
#include "engine/user_default.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

struct UserDefault::Impl {
    sqlite3* db = nullptr;
    std::map<std::string, std::string> values;  // what readers see, staged changes included
    std::map<std::string, std::optional<std::string>>
        pending;  // staged since the last flush; nullopt = erase
    bool opened = false;
    bool autoOpen = false;  // the shared store opens its default file on first use
    int lastCode = SQLITE_OK;

    ~Impl() { closeDb(); }

    void closeDb() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool exec(const char* sql, std::string* error = nullptr) {
        char* msg = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) lastCode = rc;
        if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return rc == SQLITE_OK;
    }

    // Opens the file and reads every record; false with the cause when the file is unusable.
    bool tryOpen(const std::string& path, std::string& error) {
        closeDb();
        values.clear();
        lastCode = SQLITE_OK;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            lastCode = rc;
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            closeDb();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        if (!exec("PRAGMA journal_mode=WAL", &error) || !exec("PRAGMA synchronous=FULL", &error) ||
            !exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", &error)) {
            closeDb();
            return false;
        }
        // A truncated file can still open; the check reads every page and finds it.
        if (!checkIntegrity(error) || !loadAll(error)) {
            closeDb();
            return false;
        }
        return true;
    }

    bool checkIntegrity(std::string& error) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        bool ok = true;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!text || std::string(text) != "ok") {
                ok = false;
                lastCode = SQLITE_CORRUPT;
                error = text ? text : "integrity check failed";
            }
        }
        if (rc != SQLITE_DONE && ok) {
            ok = false;
            lastCode = rc;
            error = sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
        return ok;
    }

    bool loadAll(std::string& error) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (!k) continue;
            values[std::string(k, sqlite3_column_bytes(st, 0))] =
                v ? std::string(v, sqlite3_column_bytes(st, 1)) : std::string();
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            lastCode = rc;
            error = sqlite3_errmsg(db);
            values.clear();
            return false;
        }
        return true;
    }

    bool writePending(std::string& error) {
        if (!exec("BEGIN IMMEDIATE", &error)) return false;
        sqlite3_stmt* put = nullptr;
        sqlite3_stmt* del = nullptr;
        bool ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &put,
                                     nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            sqlite3_stmt* st = it->second ? put : del;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
            if (it->second)
                sqlite3_bind_text(st, 2, it->second->data(), static_cast<int>(it->second->size()),
                                  SQLITE_TRANSIENT);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        if (!ok) error = sqlite3_errmsg(db);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        if (ok && exec("COMMIT", &error)) return true;
        exec("ROLLBACK");
        return false;
    }
};

namespace {

// "<path>.damaged-<unix time>", with a counter when two files are set aside in the same second.
std::string asideName(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    for (int i = 1; fs::exists(name, ec) && i < 1000; ++i) name = base + "-" + std::to_string(i);
    return name;
}

bool setAside(const std::string& path, std::string& movedTo) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    movedTo = asideName(path);
    fs::rename(path, movedTo, ec);
    if (ec) return false;
    // The journal files belong to the damaged copy; a fresh store must not replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code e2;
        if (fs::exists(path + suffix, e2)) fs::rename(path + suffix, movedTo + suffix, e2);
    }
    return true;
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    instance.mImpl->autoOpen = true;
    return instance;
}

void UserDefault::ensureOpen() const {
    if (mImpl->opened || !mImpl->autoOpen) return;
    // Reopen where the program last pointed the store; the user's folder only when it never did.
    std::string path = mPath.empty() ? FileUtils::getInstance().getWritablePath() + "/settings.db" : mPath;
    const_cast<UserDefault*>(this)->open(path);
}

UserDefault::UserDefault() : mImpl(std::make_unique<Impl>()) {}

UserDefault::~UserDefault() {
    close();
}

void UserDefault::open(const std::string& path) {
    close();
    mPath = path;
    mImpl->opened = true;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    if (mImpl->tryOpen(path, error)) return;
    // A store another process holds open is healthy: never move it, just do without it for this run.
    const int code = mImpl->lastCode & 0xff;
    const bool inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    std::string movedTo;
    if (!inUse && setAside(path, movedTo)) {
        logWarning("settings store " + path + " is unusable (" + error + "); moved to " + movedTo +
                   " and starting a fresh one");
        std::string again;
        if (mImpl->tryOpen(path, again)) return;
        error = again;
    }
    // Nothing on disk can be used: keep the settings in memory for this run rather than fail.
    logWarning("settings store " + path + " cannot be opened (" + error + "); settings last only this run");
    mImpl->tryOpen(":memory:", error);
}

void UserDefault::close() {
    if (!mImpl->opened) return;
    flush();
    mImpl->closeDb();
    mImpl->values.clear();
    mImpl->pending.clear();
    mImpl->opened = false;
}

bool UserDefault::hasKey(const std::string& key) const {
    ensureOpen();
    return mImpl->values.count(key) > 0;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    ensureOpen();
    auto it = mImpl->values.find(key);
    return it == mImpl->values.end() ? def : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ensureOpen();
    mImpl->values[key] = value;
    mImpl->pending[key] = value;
}

void UserDefault::removeKey(const std::string& key) {
    ensureOpen();
    mImpl->values.erase(key);
    mImpl->pending[key] = std::nullopt;
}

void UserDefault::flush() {
    if (mImpl->pending.empty() || !mImpl->db) return;
    std::string error;
    if (!mImpl->writePending(error)) {
        // Keep the changes staged: the next flush tries again and nothing is lost meanwhile.
        logWarning("settings store " + mPath + ": cannot save (" + error + ")");
        return;
    }
    mImpl->pending.clear();
}

std::vector<std::pair<std::string, std::string>> UserDefault::allRecords() const {
    ensureOpen();
    return {mImpl->values.begin(), mImpl->values.end()};
}

}  // namespace engine
