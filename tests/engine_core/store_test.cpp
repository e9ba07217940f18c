// SPDX-License-Identifier: MIT
// The persistent key-value store: durability, staging, recovery from damaged files, files that cannot be
// opened or written, and other writers of the same file.
#include "engine/user_default.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Faults SQLite meets under the store, injected through a pass-through file layer registered as the
// default one; as root, file permissions cannot make them, and a full disk needs a mount.
enum class Fault { None, CannotOpen, ReadFails, ReadOnly, DiskFull };

// Everything here is static because SQLite calls the layer through plain C function pointers,
// which cannot carry an object. So only one installation can exist at a time. The faults in the
// file methods are looked up on each call, so a test can switch one on or off under a store that
// is already open.
struct FaultyFiles {
    static inline Fault fault = Fault::None;
    static inline std::string under;  // only files whose names start with this are touched
    static inline sqlite3_vfs* real = nullptr;
    // SQLite keeps a pointer to this record while it is registered, so it has to outlive every
    // connection opened through it.
    static inline sqlite3_vfs vfs{};
    // One table serves all files opened through the layer and is filled again at each open. That
    // works because each forwarder looks up the real methods through the file it is given.
    static inline sqlite3_io_methods methods{};

    // SQLite allocates the block and knows it only as a sqlite3_file, so `base` has to stay the
    // first member for the casts to hold. The real layer's own file record lies directly behind
    // this struct in the same block.
    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    // Starts from a copy of the real default layer, so calls other than opening, such as deleting
    // or checking for a file, still go straight to the system. Run it before the store is opened,
    // since a connection picks its layer at opening.
    static void install(const std::string& folder) {
        under = folder;
        fault = Fault::None;
        // Looked up before registering: afterwards the default would be this layer itself, and
        // open would call itself without end.
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "faulty-files";
        // SQLite allocates this many bytes per file. With two 8-byte pointers in File and, say,
        // 120 bytes for the real layer, it sets aside 16 + 120 = 136.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = open;
        sqlite3_vfs_register(&vfs, 1);
    }
    // Connections opened through the layer must be closed by now. Registering the real layer again
    // does not duplicate it, but makes it the default once more.
    static void remove() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }

    // Opens the real file in the space behind ours, then puts the forwarding table in front of it.
    // CannotOpen and ReadOnly act here; ReadFails and DiskFull act later, in the methods.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        f->inner = reinterpret_cast<sqlite3_file*>(f + 1);
        // Null methods tell SQLite there is nothing to close if opening fails. They are set only
        // at the very end, once the real file is open.
        f->base.pMethods = nullptr;
        // SQLite passes a null name for temporary files. The prefix test also catches the journal
        // and "-wal" files, whose names begin with the database path.
        const bool ours = name && std::strncmp(name, under.c_str(), under.size()) == 0;
        if (ours && fault == Fault::CannotOpen) return SQLITE_CANTOPEN;
        // What the system's layer does itself when the file may be read but not written.
        if (ours && fault == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        // The real layer gets its own record rather than ours. Through outFlags it reports the
        // mode it really used, which is how SQLite learns that a file came up read-only.
        int rc = real->xOpen(real, name, f->inner, flags, outFlags);
        if (rc != SQLITE_OK || !f->inner->pMethods) return rc;
        // The copy keeps the version number, which tells SQLite which of the later entries exist.
        // Every function used must then be replaced, because the real ones expect their own file
        // record and would misread the wrapper.
        methods = *f->inner->pMethods;
        methods.xClose = [](sqlite3_file* x) { return inner(x)->pMethods->xClose(inner(x)); };
        methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 at) {
            return fault == Fault::ReadFails ? SQLITE_IOERR_READ
                                             : inner(x)->pMethods->xRead(inner(x), b, n, at);
        };
        // Only writes report a full disk; reads, syncs and locks go on working, so saved records
        // stay readable.
        methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 at) {
            return fault == Fault::DiskFull ? SQLITE_FULL : inner(x)->pMethods->xWrite(inner(x), b, n, at);
        };
        methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) {
            return inner(x)->pMethods->xTruncate(inner(x), n);
        };
        methods.xSync = [](sqlite3_file* x, int fl) { return inner(x)->pMethods->xSync(inner(x), fl); };
        methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) {
            return inner(x)->pMethods->xFileSize(inner(x), n);
        };
        methods.xLock = [](sqlite3_file* x, int l) { return inner(x)->pMethods->xLock(inner(x), l); };
        methods.xUnlock = [](sqlite3_file* x, int l) { return inner(x)->pMethods->xUnlock(inner(x), l); };
        methods.xCheckReservedLock = [](sqlite3_file* x, int* r) {
            return inner(x)->pMethods->xCheckReservedLock(inner(x), r);
        };
        methods.xFileControl = [](sqlite3_file* x, int op, void* a) {
            return inner(x)->pMethods->xFileControl(inner(x), op, a);
        };
        methods.xSectorSize = [](sqlite3_file* x) { return inner(x)->pMethods->xSectorSize(inner(x)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* x) {
            return inner(x)->pMethods->xDeviceCharacteristics(inner(x));
        };
        // The shared-memory calls carry the index that WAL mode needs between connections. They
        // pass through without faults.
        methods.xShmMap = [](sqlite3_file* x, int pg, int size, int extend, void volatile** p) {
            return inner(x)->pMethods->xShmMap(inner(x), pg, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* x, int at, int n, int fl) {
            return inner(x)->pMethods->xShmLock(inner(x), at, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file* x) { inner(x)->pMethods->xShmBarrier(inner(x)); };
        methods.xShmUnmap = [](sqlite3_file* x, int del) {
            return inner(x)->pMethods->xShmUnmap(inner(x), del);
        };
        methods.xFetch = [](sqlite3_file* x, sqlite3_int64 at, int n, void** p) {
            // Memory-mapped reads would go around the injected read faults.
            if (fault == Fault::ReadFails) {
                *p = nullptr;
                // Success with a null pointer means the page is not available as mapped memory, so
                // SQLite falls back to xRead, where the fault waits.
                return SQLITE_OK;
            }
            return inner(x)->pMethods->xFetch(inner(x), at, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 at, void* p) {
            return inner(x)->pMethods->xUnfetch(inner(x), at, p);
        };
        f->base.pMethods = &methods;
        return SQLITE_OK;
    }
};

// Reads the file directly, not through SQLite, so injected faults do not affect it. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test a folder of its own and collects what the engine logs, so a test can check both
// what the file holds and how often the store complained.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests running side by side out of each other's
        // folders. A folder left by an earlier process with the same id is cleared below.
        dir = fs::temp_directory_path() / ("os-store-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.db").string();
        // Messages of every level are collected, so a check for no warnings fails on any log line
        // at all. The sink captures the fixture and has to be taken out in TearDown before the
        // fixture dies.
        setLogSink([this](LogLevel, const std::string& m) { warnings.push_back(m); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        fs::remove_all(dir);
    }
    // A store file holding `records`, written and closed (so the file alone holds them).
    void writeStore(std::initializer_list<std::pair<const char*, const char*>> records) {
        UserDefault s;
        s.open(path);
        for (auto& [k, v] : records) s.setStringForKey(k, v);
        s.close();
    }
    // Counts a damaged store once: its "-wal" companion, if set aside with it, is skipped. Calling
    // rfind with position 0 tests for a prefix.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n.rfind("settings.db.damaged-", 0) == 0 && n.find("-wal") == std::string::npos)
                out.push_back(n);
        }
        return out;
    }

    fs::path dir;
    std::string path;
    std::vector<std::string> warnings;
};

TEST_F(StoreTest, FlushedValuesSurviveReopeningAndUnflushedOnesAreVisibleMeanwhile) {
    {
        UserDefault s;
        s.open(path);
        EXPECT_EQ(s.getStringForKey("absent", "dflt"), "dflt");
        s.setStringForKey("b", "2");
        // Quotes and SQL in a value have to come back as plain text, which fails if values are
        // pasted into statements.
        s.setStringForKey("a", "it's \"quoted\"; DROP TABLE kv; --");
        s.setStringForKey("gone", "x");
        EXPECT_EQ(s.getStringForKey("b"), "2");  // staged, not yet written
        s.flush();
        s.removeKey("gone");
        s.setStringForKey("b", "3");
        s.flush();
    }
    UserDefault s;
    s.open(path);
    EXPECT_EQ(s.getStringForKey("a"), "it's \"quoted\"; DROP TABLE kv; --");
    EXPECT_EQ(s.getStringForKey("b"), "3");
    EXPECT_FALSE(s.hasKey("gone"));
    // "b" was stored before "a", so this also pins that records come back in key order.
    auto all = s.allRecords();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "a");
    EXPECT_EQ(all[1].first, "b");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, AKillRightAfterFlushLosesNothing) {
    // The parent has no store open at this point, because an SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault s;
        s.open(path);
        for (int i = 0; i < 50; ++i) s.setStringForKey("key" + std::to_string(i), std::to_string(i * i));
        s.flush();
        s.setStringForKey("never-flushed", "x");
        _exit(9);  // no destructors, no close: as abrupt as a kill
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that crashed on a signal fails here; the code 9 then shows that it got as far as its
    // own _exit.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);

    UserDefault s;
    s.open(path);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(s.getStringForKey("key" + std::to_string(i)), std::to_string(i * i));
    EXPECT_FALSE(s.hasKey("never-flushed"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, DamagedFilesAreSetAsideAndAFreshStoreWorks) {
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"garbage bytes",
         [](const std::string& p) {
             std::ofstream f(p, std::ios::binary | std::ios::trunc);
             // A fixed pattern starting 0, 239, 222, so each run sees the same bytes and the start
             // never matches an SQLite header.
             for (int i = 0; i < 8192; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
         }},
        {"truncated database",
         [](const std::string& p) {
             {
                 UserDefault s;
                 s.open(p);
                 // 400 values of 200 bytes make at least 80,000 bytes, so the cut below removes
                 // many pages of records, not just spare room.
                 for (int i = 0; i < 400; ++i)
                     s.setStringForKey("k" + std::to_string(i), std::string(200, 'v'));
                 s.flush();
             }  // closing checkpoints the journal into the file
             // The header survives, so the damage shows only further in. The extra 100 bytes make
             // the cut fall inside a page: a file of 102,400 bytes would shrink to 51,300, which
             // is 12 pages of 4,096 and a piece.
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         }},
    };
    for (auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        damage.apply(path);
        warnings.clear();

        UserDefault s;
        s.open(path);
        EXPECT_EQ(warnings.size(), 1u);
        // The damaged file is moved away rather than deleted, and exactly once.
        ASSERT_EQ(asideFiles().size(), 1u);
        s.setStringForKey("k", "fresh");
        s.flush();
        s.close();
        s.open(path);
        EXPECT_EQ(s.getStringForKey("k"), "fresh");
        // Nothing of the damaged file is carried over: the new store holds only the record just
        // written.
        EXPECT_EQ(s.allRecords().size(), 1u);
    }
}

TEST_F(StoreTest, ClosingSavesStagedChanges) {
    {
        UserDefault s;
        s.open(path);
        // Neither flush nor close is called; leaving the scope has to save the change.
        s.setStringForKey("k", "v");
    }
    UserDefault s;
    s.open(path);
    EXPECT_EQ(s.getStringForKey("k"), "v");
}

class FaultyStoreTest : public StoreTest {
  protected:
    // The base runs first because the layer needs the folder's name. TearDown undoes this in
    // reverse, and clears the fault itself since a failed assertion may leave a test with one
    // still set.
    void SetUp() override {
        StoreTest::SetUp();
        FaultyFiles::install(dir.string());
    }
    void TearDown() override {
        FaultyFiles::fault = Fault::None;
        FaultyFiles::remove();
        StoreTest::TearDown();
    }
};

TEST_F(FaultyStoreTest, AStoreThatCannotBeOpenedOrWrittenIsLeftAsItIsAndTheRunGoesOnInMemory) {
    struct Case {
        const char* name;
        Fault fault;
        bool rollbackJournal;  // a file from before WAL: opening it has to write
        bool recordsRead;      // the saved settings still show this run
        const char* says;
    };
    const Case cases[] = {
        {"a folder that cannot be opened", Fault::CannotOpen, false, false, "cannot be opened"},
        {"a disk that fails reads", Fault::ReadFails, false, false, "cannot be opened"},
        {"a read-only file", Fault::ReadOnly, false, true, "cannot be written"},
        {"a full disk", Fault::DiskFull, true, true, "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Written with no fault active; each round switches its fault off again before it ends.
        writeStore({{"best", "50"}, {"style", "3"}});
        if (c.rollbackJournal) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            // Leaving WAL is recorded in the file itself, so the next opening finds the old mode.
            // It needs sole access, which holds because writeStore has closed its connection.
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // Taken after the journal change and before the fault, so any later difference would come
        // from the store under test.
        const std::string before = bytesOf(path);
        warnings.clear();

        FaultyFiles::fault = c.fault;
        UserDefault s;
        s.open(path);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
        EXPECT_FALSE(s.isDurable());
        EXPECT_EQ(s.getStringForKey("best"), c.recordsRead ? "50" : "");
        s.setStringForKey("best", "60");  // a run on memory still plays normally
        s.flush();
        EXPECT_EQ(s.getStringForKey("best"), "60");
        s.close();  // the file is tried once more, in vain, and the count says so
        // The flush above added no warning of its own. Only "best" was changed, hence a count of
        // 1.
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_NE(warnings[1].find("1 changes were not saved"), std::string::npos) << warnings[1];

        FaultyFiles::fault = Fault::None;
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(bytesOf(path), before);
        s.open(path);
        EXPECT_TRUE(s.isDurable());
        // The "60" lived only in memory and is gone; the file's own value is back.
        EXPECT_EQ(s.getStringForKey("best"), "50");
        EXPECT_EQ(s.getStringForKey("style"), "3");
    }
}

TEST_F(FaultyStoreTest, AFullDiskTellsThePlayerOnceAndEveryBestAndUnlockIsSavedWhenRoomComesBack) {
    // In the first round the store opens in memory because the disk is already full. In the second
    // it opens normally and only its saves fail. Both must end the same way.
    for (bool fullAtOpening : {true, false}) {
        SCOPED_TRACE(fullAtOpening ? "full from the launch" : "full during the run");
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeStore({{"best", "50"}, {"style", "3"}});
        {  // a file from before WAL: opening it has to write, which a full disk refuses
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        int told = 0;
        if (fullAtOpening) FaultyFiles::fault = Fault::DiskFull;
        UserDefault s;
        s.open(path);
        // Set only after opening, so in the first round the trouble came before the handler. It
        // must still be told, and just once.
        s.setTroubleHandler([&] { ++told; });
        EXPECT_EQ(s.isDurable(), !fullAtOpening);
        FaultyFiles::fault = Fault::DiskFull;
        // The three failed saves stage 51, 52 and 53 under one key, so only 53 is left to write
        // later.
        for (int game = 1; game <= 3; ++game) {  // bests and an unlock while the disk stays full
            s.setStringForKey("best", std::to_string(50 + game));
            s.flush();
        }
        s.setStringForKey("unlocked", "1");
        s.flush();
        EXPECT_EQ(told, 1) << "told once, however many saves fail";

        FaultyFiles::fault = Fault::None;  // room again
        s.setStringForKey("style", "4");
        // Saving "style" has to carry the earlier failed changes along. In the first round it also
        // has to bring the store back from memory to its file.
        s.flush();
        EXPECT_TRUE(s.isDurable());
        EXPECT_EQ(told, 1);
        // A separate connection sees only what was committed, whereas `s` would also show its own
        // staged values.
        UserDefault other;  // what the file now holds
        other.open(path);
        EXPECT_EQ(other.getStringForKey("best"), "53");
        EXPECT_EQ(other.getStringForKey("unlocked"), "1");
        EXPECT_EQ(other.getStringForKey("style"), "4");
    }
}

TEST_F(StoreTest, APipeOrADeviceNamedAsTheStoreIsNoStoreAndNeverBlocks) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const std::string device = (dir / "device.db").string();
    // Reads from this device never end, so a store that tried to load it would not finish. The
    // link also checks that the target's kind is what counts.
    fs::create_symlink("/dev/zero", device);
    for (const std::string& p : {path, device}) {
        SCOPED_TRACE(p);
        warnings.clear();
        UserDefault s;
        s.open(p);  // a pipe without a writer would block here
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("it is not a plain file"), std::string::npos) << warnings[0];
        EXPECT_FALSE(s.isDurable());
        s.setStringForKey("best", "7");
        s.flush();
        EXPECT_EQ(s.getStringForKey("best"), "7");
        s.close();
    }
    // The pipe is still in place: it was neither set aside nor replaced by a new database.
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(FaultyStoreTest, FailingSavesWarnOnceKeepTheChangesAndAreCountedAtClose) {
    for (bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "space comes back before close" : "the disk stays full");
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
        UserDefault s;
        s.open(path);
        s.setStringForKey("kept", "1");
        s.flush();

        FaultyFiles::fault = Fault::DiskFull;
        // Five saves fail. The first one warns and the other four are only counted, to be reported
        // at close.
        for (int i = 0; i < 5; ++i) {
            s.setStringForKey("score" + std::to_string(i), std::to_string(i));
            s.flush();
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("cannot save"), std::string::npos) << warnings[0];
        EXPECT_EQ(s.getStringForKey("score4"), "4");  // staged changes still read back

        if (freed) FaultyFiles::fault = Fault::None;
        // With room again this save succeeds, leaving the 4 silent failures to report. With the
        // disk still full it fails too, making 5, and the keys score0 to score4 are the 5 changes
        // lost.
        s.close();  // its flush is one more save
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_EQ(warnings[1],
                  "settings store " + path +
                      (freed ? ": 4 more saves failed" : ": 5 more saves failed; 5 changes were not saved"));

        FaultyFiles::fault = Fault::None;
        s.open(path);
        EXPECT_EQ(s.getStringForKey("kept"), "1");
        EXPECT_EQ(s.hasKey("score4"), freed);
        // Six records are "kept" and the five scores; without room only "kept" was ever written.
        EXPECT_EQ(s.allRecords().size(), freed ? 6u : 1u);
    }
}

TEST_F(StoreTest, ReadsSeeWhatAnotherWriterCommitted) {
    UserDefault mine, theirs;
    mine.open(path);
    theirs.open(path);
    // Reading before the other store writes matters: the next read has to notice the change
    // instead of answering from what was loaded earlier.
    EXPECT_EQ(mine.getStringForKey("best"), "");
    theirs.setStringForKey("best", "50");
    theirs.flush();
    EXPECT_EQ(mine.getStringForKey("best"), "50");
    EXPECT_TRUE(mine.hasKey("best"));

    // Our staged change stays on top of what is read afresh.
    mine.setStringForKey("style", "2");
    theirs.setStringForKey("style", "7");
    theirs.setStringForKey("ball", "4");
    theirs.flush();
    EXPECT_EQ(mine.getStringForKey("ball"), "4");
    // The file now holds "7", but our unflushed "2" wins for our own reads.
    EXPECT_EQ(mine.getStringForKey("style"), "2");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, AFlushMergesOnlyWhatAnotherWriterChangedSinceWeLastSawIt) {
    std::vector<std::string> asked;
    // Returns the value to store, with ties going to ours, and notes every call so the test can
    // tell when the merge was asked at all.
    auto keepTheLonger = [&asked](const std::string& key, const std::string& theirs,
                                  const std::string& ours) {
        asked.push_back(key + ":" + theirs + ">" + ours);
        return theirs.size() > ours.size() ? theirs : ours;
    };
    UserDefault mine, theirs;
    mine.open(path);
    // Only `mine` has a merge; `theirs` writes its values as they are.
    mine.setMerge(keepTheLonger);
    theirs.open(path);
    mine.setStringForKey("best", "xxxx");
    mine.flush();

    // Nobody else touched it: ours simply replaces ours, even when shorter.
    mine.setStringForKey("best", "xx");
    mine.flush();
    EXPECT_TRUE(asked.empty());

    // Written by the other connection between our read and our flush: the merge decides, inside the write.
    EXPECT_EQ(theirs.getStringForKey("best"), "xx");
    theirs.setStringForKey("best", "yyyyy");
    theirs.setStringForKey("fresh", "theirs");
    theirs.flush();
    mine.setStringForKey("best", "z");
    mine.setStringForKey("fresh", "oursss");
    // For "best" the other value is longer, 5 characters to 1, and stays. For "fresh" both have 6,
    // so ours is written. `mine` had never seen "fresh", and a key that appeared since counts as
    // changed.
    mine.flush();
    EXPECT_EQ(asked, (std::vector<std::string>{"best:yyyyy>z", "fresh:theirs>oursss"}));
    // The store reads back the merged result, not the "z" it had staged.
    EXPECT_EQ(mine.getStringForKey("best"), "yyyyy");
    EXPECT_EQ(theirs.getStringForKey("best"), "yyyyy");
    EXPECT_EQ(theirs.getStringForKey("fresh"), "oursss");
}

}  // namespace
