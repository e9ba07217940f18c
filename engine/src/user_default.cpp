// SPDX-License-Identifier: MIT
#include "engine/user_default.h"

#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

using Records = std::map<std::string, std::string>;

struct UserDefault::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* versionQuery = nullptr;
    Records values;  // what readers see, staged changes included
    Records seen;    // the file's records as this connection last read or wrote them
    std::map<std::string, std::optional<std::string>>
        pending;  // staged since the last flush; nullopt = erase
    bool opened = false;
    bool autoOpen = false;  // the shared store opens its default file on first use
    bool durable = false;   // false when the connection is the in-memory stand-in
    int lastCode = SQLITE_OK;
    sqlite3_int64 dataVersion = 0;  // changes only when another connection commits
    Merge merge;
    bool saveFailureLogged = false;
    int moreSaveFailures = 0;  // failed flushes after the logged one
    bool onMemory = false;     // the file could not be written at the opening: it is tried again at flushes
    bool troubled = false;     // changes could not be saved this opening
    bool troubleTold = false;
    std::function<void()> troubleHandler;

    void reportTrouble() {
        troubled = true;
        if (troubleTold || !troubleHandler) return;
        troubleTold = true;
        troubleHandler();
    }

    // Opens the file for writing again, keeping what readers see if it still cannot be; the staged
    // changes are laid over the file's records when it can.
    bool reattach(const std::string& path) {
        Records keepValues = values, keepSeen = seen;
        std::string error;
        if (tryOpen(path, error)) {
            onMemory = false;
            return true;
        }
        std::string ignored;
        tryOpen(":memory:", ignored);
        values = std::move(keepValues);
        seen = std::move(keepSeen);
        return false;
    }

    ~Impl() { closeDb(); }

    void closeDb() {
        sqlite3_finalize(versionQuery);
        versionQuery = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        durable = false;
    }

    bool exec(const char* sql, std::string* error = nullptr) {
        char* msg = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) lastCode = rc;
        if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return rc == SQLITE_OK;
    }

    bool fail(std::string& error, int code, const std::string& why) {
        lastCode = code;
        error = why;
        closeDb();
        return false;
    }

    // Opens the file for writing and reads every record; false with the cause when it is unusable.
    bool tryOpen(const std::string& path, std::string& error) {
        closeDb();
        values.clear();
        seen.clear();
        lastCode = SQLITE_OK;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(error, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // SQLite quietly falls back to reading a file it may not write; every save would then fail.
        if (sqlite3_db_readonly(db, "main") == 1)
            return fail(error, SQLITE_READONLY, "the file is read-only");
        sqlite3_busy_timeout(db, 2000);
        if (!exec("PRAGMA journal_mode=WAL", &error) || !exec("PRAGMA synchronous=FULL", &error) ||
            !exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", &error)) {
            closeDb();
            return false;
        }
        if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &versionQuery, nullptr) != SQLITE_OK)
            return fail(error, sqlite3_errcode(db), sqlite3_errmsg(db));
        // A truncated file can still open; the check reads every page and finds it.
        if (!checkIntegrity(error) || !reload(error)) {
            closeDb();
            return false;
        }
        durable = path != ":memory:";
        return true;
    }

    bool checkIntegrity(std::string& error) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            lastCode = sqlite3_errcode(db);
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

    static bool loadAll(sqlite3* from, Records& out, int& code, std::string& error) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(from, "SELECT key, value FROM kv", -1, &st, nullptr) != SQLITE_OK) {
            code = sqlite3_errcode(from);
            error = sqlite3_errmsg(from);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (!k) continue;
            out[std::string(k, sqlite3_column_bytes(st, 0))] =
                v ? std::string(v, sqlite3_column_bytes(st, 1)) : std::string();
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            code = rc;
            error = sqlite3_errmsg(from);
            return false;
        }
        return true;
    }

    std::optional<sqlite3_int64> readDataVersion() {
        if (!versionQuery) return std::nullopt;
        std::optional<sqlite3_int64> version;
        if (sqlite3_step(versionQuery) == SQLITE_ROW) version = sqlite3_column_int64(versionQuery, 0);
        sqlite3_reset(versionQuery);
        return version;
    }

    // Reads the file's records afresh, with the changes still staged laid over them.
    bool reload(std::string& error) {
        if (!exec("BEGIN", &error)) return false;
        auto version = readDataVersion();
        Records fresh;
        bool ok = loadAll(db, fresh, lastCode, error);
        exec("COMMIT");
        if (!ok) return false;
        if (version) dataVersion = *version;
        seen = fresh;
        for (const auto& [key, value] : pending) {
            if (value)
                fresh[key] = *value;
            else
                fresh.erase(key);
        }
        values = std::move(fresh);
        return true;
    }

    // Picks up what another writer committed; a failed read keeps what was last seen.
    void refresh() {
        if (!durable) return;
        auto version = readDataVersion();
        if (!version || *version == dataVersion) return;
        std::string ignored;
        reload(ignored);
    }

    static std::optional<Records> readRecords(const std::string& name, int flags) {
        sqlite3* ro = nullptr;
        std::optional<Records> out;
        if (sqlite3_open_v2(name.c_str(), &ro, flags, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(ro, 500);
            Records records;
            int code = SQLITE_OK;
            std::string error;
            if (loadAll(ro, records, code, error)) out = std::move(records);
        }
        sqlite3_close_v2(ro);
        return out;
    }

    // The file's records read without writing anything (for a file this run cannot write).
    static std::optional<Records> readOnlyCopy(const std::string& path) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return std::nullopt;
        if (auto records = readRecords(path, SQLITE_OPEN_READONLY)) return records;
        // A journal that is absent and cannot be created (a read-only folder) stops a plain read; the
        // file itself, read as it stands, still holds every record written before it was last closed.
        std::string uri = "file:";
        static const char* hex = "0123456789ABCDEF";
        for (unsigned char c : path) {
            if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
                uri += static_cast<char>(c);
            } else {
                uri += '%';
                uri += hex[c >> 4];
                uri += hex[c & 15];
            }
        }
        return readRecords(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }

    bool theirValue(sqlite3_stmt* get, const std::string& key, std::string& out) {
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(get) != SQLITE_ROW) return false;
        auto* v = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
        out = v ? std::string(v, sqlite3_column_bytes(get, 0)) : std::string();
        return true;
    }

    bool changedByOthers(const std::string& key, const std::string& theirs) const {
        auto it = seen.find(key);
        return it == seen.end() || it->second != theirs;
    }

    // Inside one write transaction, so no other writer commits between the merge's read and our write.
    bool writePending(std::string& error) {
        if (!exec("BEGIN IMMEDIATE", &error)) return false;
        sqlite3_stmt* put = nullptr;
        sqlite3_stmt* del = nullptr;
        sqlite3_stmt* get = nullptr;
        bool ok =
            sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &put,
                               nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK;
        Records written;
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            std::optional<std::string> value = it->second;
            std::string theirs;
            if (value && merge && theirValue(get, it->first, theirs) && theirs != *value &&
                changedByOthers(it->first, theirs))
                value = merge(it->first, theirs, *value);
            sqlite3_stmt* st = value ? put : del;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
            if (value) {
                sqlite3_bind_text(st, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
                written[it->first] = *value;
            }
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        if (!ok) error = sqlite3_errmsg(db);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        sqlite3_finalize(get);
        if (ok && exec("COMMIT", &error)) {
            for (const auto& [key, value] : pending)
                if (!value) seen.erase(key);
            for (auto& [key, value] : written) {
                seen[key] = value;
                values[key] = std::move(value);
            }
            return true;
        }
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

// Only what SQLite itself calls damaged is moved; a full disk or a permission says nothing about the file.
bool isDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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
    mImpl->saveFailureLogged = false;
    mImpl->moreSaveFailures = 0;
    mImpl->onMemory = false;
    mImpl->troubled = mImpl->troubleTold = false;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    // A pipe or a device named as the store would block the open or read as nothing: not a store at all.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        std::string ignored;
        mImpl->tryOpen(":memory:", ignored);
        logWarning("settings store " + path +
                   " cannot be opened (it is not a plain file); settings last only this run");
        mImpl->saveFailureLogged = true;
        mImpl->reportTrouble();
        return;
    }
    if (mImpl->tryOpen(path, error)) return;
    std::string movedTo;
    if (isDamaged(mImpl->lastCode) && setAside(path, movedTo)) {
        logWarning("settings store " + path + " is unusable (" + error + "); moved to " + movedTo +
                   " and starting a fresh one");
        std::string again;
        if (mImpl->tryOpen(path, again)) return;
        error = again;
    }
    // The file stays exactly as it is: its settings are still read, and changes last only this run.
    std::optional<Records> saved = isDamaged(mImpl->lastCode) ? std::nullopt : Impl::readOnlyCopy(path);
    std::string ignored;
    mImpl->tryOpen(":memory:", ignored);
    mImpl->onMemory = path != ":memory:";
    // The open warning is this run's first failure to save: a later one is counted, not told again.
    mImpl->saveFailureLogged = true;
    mImpl->reportTrouble();
    if (saved) {
        mImpl->values = std::move(*saved);
        logWarning("settings store " + path + " cannot be written (" + error +
                   "); its settings are read but changes last only this run");
    } else {
        logWarning("settings store " + path + " cannot be opened (" + error +
                   "); settings last only this run");
    }
}

void UserDefault::close() {
    if (!mImpl->opened) return;
    flush();
    if (mImpl->moreSaveFailures > 0 || !mImpl->pending.empty()) {
        std::string line = "settings store " + mPath + ": ";
        if (mImpl->moreSaveFailures > 0)
            line += std::to_string(mImpl->moreSaveFailures) + " more saves failed";
        if (mImpl->moreSaveFailures > 0 && !mImpl->pending.empty()) line += "; ";
        if (!mImpl->pending.empty())
            line += std::to_string(mImpl->pending.size()) + " changes were not saved";
        logWarning(line);
    }
    mImpl->closeDb();
    mImpl->values.clear();
    mImpl->seen.clear();
    mImpl->pending.clear();
    mImpl->opened = false;
}

bool UserDefault::isDurable() const {
    ensureOpen();
    return mImpl->durable;
}

bool UserDefault::hasKey(const std::string& key) const {
    ensureOpen();
    mImpl->refresh();
    return mImpl->values.count(key) > 0;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    ensureOpen();
    mImpl->refresh();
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
    // On the stand-in the changes stay staged for the file, until it can be written again.
    const bool failed = mImpl->onMemory ? !mImpl->reattach(mPath) || !mImpl->writePending(error)
                                        : !mImpl->writePending(error);
    if (failed) {
        mImpl->reportTrouble();
        // Keep the changes staged: the next flush tries again and nothing is lost meanwhile. A disk that
        // stays full fails every save, so only the first is told; close() gives the count.
        if (mImpl->saveFailureLogged) {
            ++mImpl->moreSaveFailures;
        } else {
            mImpl->saveFailureLogged = true;
            logWarning("settings store " + mPath + ": cannot save (" + error +
                       "); further failures are counted and reported at exit");
        }
        return;
    }
    mImpl->pending.clear();
}

std::vector<std::pair<std::string, std::string>> UserDefault::allRecords() const {
    ensureOpen();
    mImpl->refresh();
    return {mImpl->values.begin(), mImpl->values.end()};
}

void UserDefault::setMerge(Merge merge) {
    mImpl->merge = std::move(merge);
}

void UserDefault::setTroubleHandler(std::function<void()> handler) {
    mImpl->troubleHandler = std::move(handler);
    if (mImpl->troubled) mImpl->reportTrouble();
}

}  // namespace engine
