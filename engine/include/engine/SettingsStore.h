// The persistent key-value settings store: settings.db, an SQLite database in the
// writable directory. Strings, ints and bools by key, with the caller's default for
// a key never written.
//
// Promises:
// - Every set is committed before it returns, so flush() has nothing left to do.
// - group() makes several sets land together or not at all (one transaction), so
//   a writer killed half-way leaves the previous record whole.
// - A file that cannot be opened or is not a sound store of ours (random bytes, a
//   foreign database, a truncated or damaged file) never stops the game: it is
//   moved aside as "settings.db.broken-<UTC time>", a log line says so, and a fresh
//   store starts. A sound file that cannot be written (a read-only directory, a
//   full disk) is read as it is and keeps nothing new. If even that fails the
//   store lives in memory for this run.
// - Keys and values are always bound as parameters, never spliced into SQL.
#pragma once

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
  public:
    // The store's file name in the writable directory.
    static constexpr const char* FILE_NAME = "settings.db";
    // The game's store: settings.db in writablePath(). Reopened when the writable
    // directory changes (LEXORA_HOME set to another directory between tests).
    static SettingsStore& shared();
    // Closes the shared store; the next shared() opens the file again. For tests
    // and tools that damage or replace the file behind the store's back, and
    // before fork(): a connection must not be used on both sides of it.
    static void resetShared();

    // Opens (creating or recovering) the store at `path`.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A value of the wrong kind (a string where an int is asked) reads as the default.
    std::string getString(const std::string& key, const std::string& defaultValue = "");
    int getInt(const std::string& key, int defaultValue = 0);
    bool getBool(const std::string& key, bool defaultValue = false);
    bool contains(const std::string& key);

    // True once the value is committed (or, inside group(), written to the group).
    bool setString(const std::string& key, const std::string& value);
    bool setInt(const std::string& key, int value);
    bool setBool(const std::string& key, bool value);

    // Nothing is ever pending: each set is committed before it returns.
    void flush() {}

    // Runs `writes` as one transaction: every set it makes lands at once or, if any
    // of them fails, none does. Returns true when the group was committed. Groups
    // do not nest: a group inside a group joins the outer one.
    bool group(const std::function<void()>& writes);

    // Called after every commit that reached the file (each set outside a group,
    // each group), before the set or group returns. A host whose files live in
    // memory until copied elsewhere (a browser) starts that copy here. One
    // listener for every store; empty: none.
    using CommitListener = std::function<void()>;
    static void setCommitListener(CommitListener listener);

    const std::string& path() const { return filePath; }
    // True when the file could not be used and this run keeps its settings in
    // memory only.
    bool inMemory() const { return memoryOnly; }
    // True when the file is read but every set fails: nothing reaches the disk.
    bool isReadOnly() const { return readOnly; }
    // True when a committed set reaches the disk: neither in memory nor read-only.
    bool keepsWrites() const { return db && !memoryOnly && !readOnly; }

  private:
    enum class Kind { Text, Integer };
    // Sound: open and ready. Damaged: moved aside, a new attempt starts fresh.
    // Unavailable: left as it is (locked, no permission, no directory).
    enum class Opened { Sound, Damaged, Unavailable };
    struct Problem {
        std::string reason; // empty when the file is a sound store of ours
        bool damaged = false;
    };
    void openOrRecover();
    Opened openFile();
    bool openReadOnly();
    void openMemory();
    bool prepare();
    void close();
    bool moveAside(const std::string& reason);
    // SQLite's verdict on the open file; a new empty file is made a store of ours
    // when `writable`.
    Problem checkFile(bool writable);
    bool setValue(const std::string& key, Kind kind, const std::string& text, long long number);
    sqlite3_stmt* lookUp(const std::string& key);
    // Called when SQLite reports the file damaged while it is in use.
    void noteFailure(int code, const char* what);
    void recover(const std::string& reason);
    void committed();

    std::string filePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    bool memoryOnly = false;
    bool readOnly = false;
    bool inGroup = false;
    bool groupFailed = false;
    bool damageSeen = false;
};

} // namespace engine
