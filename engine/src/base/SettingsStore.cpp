// The settings store over SQLite. One table of key -> value; the value's SQLite type
// says its kind (TEXT for strings, INTEGER for ints and bools). The file carries our
// application id so that a foreign database is never written into: it is moved
// aside like a damaged one.
#include "engine/SettingsStore.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* TAG = "SettingsStore";
// "LXRA": marks the file as Lexora's settings store.
constexpr int APPLICATION_ID = 0x4C585241;
constexpr int SCHEMA_VERSION = 1;
// Another process (the terminal tool reading the saved game while the game writes
// it) holds the lock only for the length of one small commit.
constexpr int BUSY_TIMEOUT_MS = 2000;

const char* const SIDE_FILES[] = {"-wal", "-shm", "-journal"};

// The one table of a store of ours. A file whose schema differs (the key no
// longer the primary key, another table or a trigger beside it) is not used: its
// writes would not replace values, or would do what we never asked.
constexpr const char* CREATE_TABLE = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* OUR_COLUMNS = "key TEXT 1 1,value  1 0";
constexpr const char* OUR_OBJECTS = "table settings,index sqlite_autoindex_settings_1";

// A path as an SQLite URI (file:...), for opening with URI parameters.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The first column of the first row of `sql` as text, or the error that stopped it.
struct Answer {
    bool ok = false;
    int code = SQLITE_OK;
    std::string text;
    long long number = 0;
};

Answer ask(sqlite3* db, const char* sql) {
    Answer answer;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        answer.ok = true;
        if (const unsigned char* text = sqlite3_column_text(stmt, 0))
            answer.text = reinterpret_cast<const char*>(text);
        answer.number = sqlite3_column_int64(stmt, 0);
    } else if (rc == SQLITE_DONE) {
        answer.ok = true;
    } else {
        answer.code = rc;
        answer.text = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return answer;
}

bool run(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

std::unique_ptr<SettingsStore>& sharedSlot() {
    static std::unique_ptr<SettingsStore> slot;
    return slot;
}

} // namespace

SettingsStore& SettingsStore::shared() {
    std::string path = writablePath() + FILE_NAME;
    std::unique_ptr<SettingsStore>& slot = sharedSlot();
    if (!slot || slot->path() != path) {
        slot.reset();
        slot = std::make_unique<SettingsStore>(path);
    }
    return *slot;
}

void SettingsStore::resetShared() {
    sharedSlot().reset();
}

SettingsStore::SettingsStore(const std::string& path) : filePath(path) {
    openOrRecover();
}

void SettingsStore::openOrRecover() {
    Opened first = openFile();
    if (first == Opened::Sound) return;
    // A damaged file has been moved aside: the second attempt starts a fresh one.
    if (first == Opened::Damaged && openFile() == Opened::Sound) return;
    // A sound file that cannot be written (a read-only directory, a full disk)
    // still holds the saved game and the settings: read them, keep nothing new.
    if (first == Opened::Unavailable && openReadOnly()) return;
    log(TAG, "cannot use %s; settings are kept in memory for this run only", filePath.c_str());
    openMemory();
}

bool SettingsStore::openReadOnly() {
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) return false;
    // Reading a write-ahead-logged file needs its index file beside it, which a
    // read-only directory or a full disk cannot take. Without a log holding
    // commits (none, or the empty one a failed open leaves) the main file holds
    // every commit, so it can be read as unchanging; with one, only a normal read
    // sees the commits still in the log.
    std::uintmax_t logSize = fs::file_size(filePath + "-wal", ec);
    bool logHoldsCommits = !ec && logSize > 0;
    for (bool immutable : {false, true}) {
        if (immutable && logHoldsCommits) break;
        std::string name = immutable ? fileUri(filePath) + "?immutable=1" : filePath;
        int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        Problem problem;
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            problem.reason = db ? sqlite3_errmsg(db) : "out of memory";
        } else {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            problem = checkFile(false);
        }
        if (problem.reason.empty() && prepare()) {
            readOnly = true;
            log(TAG, "%s cannot be written: read for this run, nothing new is kept", filePath.c_str());
            return true;
        }
        close();
    }
    return false;
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::close() {
    sqlite3_finalize(selectStmt);
    sqlite3_finalize(upsertStmt);
    selectStmt = upsertStmt = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    readOnly = false;
}

SettingsStore::Opened SettingsStore::openFile() {
    int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Problem problem;
    if (rc != SQLITE_OK) {
        problem.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // Something that is not a file where the store belongs (a directory) is in
        // the way like a damaged file; a missing or unwritable directory is not.
        std::error_code ec;
        fs::file_status status = fs::symlink_status(filePath, ec);
        problem.damaged = fs::exists(status) && !fs::is_regular_file(status);
    } else {
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        problem = checkFile(true);
    }
    if (problem.reason.empty() && !prepare()) problem.reason = sqlite3_errmsg(db);
    if (problem.reason.empty()) {
        if (sqlite3_db_readonly(db, "main") == 1) {
            readOnly = true;
            log(TAG, "%s is read-only: changed settings will not be kept", filePath.c_str());
        }
        return Opened::Sound;
    }
    close();
    if (!problem.damaged) {
        // Locked by another program, out of memory, no permission: the file may be
        // sound, so it is left alone.
        log(TAG, "cannot open %s: %s", filePath.c_str(), problem.reason.c_str());
        return Opened::Unavailable;
    }
    return moveAside(problem.reason) ? Opened::Damaged : Opened::Unavailable;
}

SettingsStore::Problem SettingsStore::checkFile(bool writable) {
    auto failed = [](const Answer& a) { return Problem{a.text, isDamage(a.code)}; };
    // quick_check reads every page, so random bytes, a truncated file and broken
    // pages all show here rather than in the middle of a game.
    Answer check = ask(db, "PRAGMA quick_check");
    if (!check.ok) return failed(check);
    if (check.text != "ok") return {"damaged: " + check.text, true};
    Answer id = ask(db, "PRAGMA application_id");
    if (!id.ok) return failed(id);
    Answer objects = ask(db, "SELECT count(*) FROM sqlite_schema");
    if (!objects.ok) return failed(objects);
    if (id.number == 0 && objects.number == 0) {
        if (!writable) return {"an empty file", false};
        // A new (or empty) file: make it ours in one transaction, so that a crash
        // here leaves an empty file that the next start initialises again.
        std::string error;
        std::string init = std::string("BEGIN IMMEDIATE;") + CREATE_TABLE +
                           "; PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                           "; PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + "; COMMIT;";
        if (!run(db, init.c_str(), &error)) {
            run(db, "ROLLBACK");
            return {error, false};
        }
    } else if (id.number != APPLICATION_ID) {
        return {"not a Lexora settings store (a foreign database)", true};
    } else {
        Answer version = ask(db, "PRAGMA user_version");
        if (!version.ok) return failed(version);
        if (version.number != SCHEMA_VERSION) return {"unknown store version", true};
        Answer columns =
            ask(db, "SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || pk, ',')"
                    " FROM pragma_table_info('settings')");
        if (!columns.ok) return failed(columns);
        Answer all = ask(db, "SELECT group_concat(type || ' ' || name, ',')"
                             " FROM (SELECT type, name FROM sqlite_schema ORDER BY name)");
        if (!all.ok) return failed(all);
        if (columns.text != OUR_COLUMNS || all.text != OUR_OBJECTS)
            return {"the settings table is missing or not ours (" + all.text + ")", true};
    }
    if (!writable) return {};
        // Write-ahead logging: a commit is one append to the log, and a process killed
        // at any point leaves either the previous or the new state. Each commit is
        // synced, so a saved turn also survives a power cut.
#ifdef __EMSCRIPTEN__
    // A browser's file system has no shared memory for the log's index: the
    // rollback journal, deleted at each commit, leaves the file whole between
    // commits, which is when the page copies it to its lasting storage.
    run(db, "PRAGMA journal_mode = DELETE");
#else
    run(db, "PRAGMA journal_mode = WAL");
#endif
    run(db, "PRAGMA synchronous = FULL");
    return {};
}

bool SettingsStore::prepare() {
    return sqlite3_prepare_v3(db, "SELECT value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &selectStmt, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db,
                              "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsertStmt, nullptr) == SQLITE_OK;
}

void SettingsStore::openMemory() {
    memoryOnly = true;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK && run(db, CREATE_TABLE) && prepare()) return;
    // Without even an in-memory database every get gives its default and every set
    // reports failure; the game still runs.
    log(TAG, "no settings store at all: %s", db ? sqlite3_errmsg(db) : "out of memory");
    close();
}

bool SettingsStore::moveAside(const std::string& reason) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(filePath, ec))) {
        log(TAG, "cannot open %s: %s", filePath.c_str(), reason.c_str());
        return false;
    }
    std::string base = filePath + ".broken-" + utcStamp();
    std::string target = base;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(filePath, target, ec);
    if (ec) {
        log(TAG, "%s is unusable (%s) and cannot be moved aside: %s", filePath.c_str(), reason.c_str(),
            ec.message().c_str());
        return false;
    }
    // The log and index files belong to the damaged file: left behind, SQLite would
    // replay them into the fresh store.
    for (const char* side : SIDE_FILES) {
        std::error_code sideEc;
        if (fs::exists(fs::symlink_status(filePath + side, sideEc)))
            fs::rename(filePath + side, target + side, sideEc);
    }
    log(TAG, "%s is unusable (%s): moved aside as %s, starting a fresh store", filePath.c_str(),
        reason.c_str(), target.c_str());
    return true;
}

void SettingsStore::noteFailure(int code, const char* what) {
    log(TAG, "%s failed: %s", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    if (!isDamage(code) || memoryOnly) {
        if (inGroup) groupFailed = true;
        return;
    }
    if (inGroup) {
        // Recovered once the group has been rolled back.
        groupFailed = damageSeen = true;
        return;
    }
    recover(sqlite3_errstr(code));
}

// The file was damaged while in use: set it aside as at start-up.
void SettingsStore::recover(const std::string& reason) {
    close();
    if (moveAside(reason))
        openOrRecover();
    else
        openMemory();
}

sqlite3_stmt* SettingsStore::lookUp(const std::string& key) {
    if (!selectStmt) return nullptr;
    sqlite3_bind_text(selectStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_ROW) return selectStmt;
    sqlite3_reset(selectStmt);
    if (rc != SQLITE_DONE) noteFailure(rc, "reading a setting");
    return nullptr;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    if (!row) return defaultValue;
    std::string value = defaultValue;
    if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        value.assign(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    }
    sqlite3_reset(row);
    return value;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    if (!row) return defaultValue;
    int value = defaultValue;
    if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
        long long stored = sqlite3_column_int64(row, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
    }
    sqlite3_reset(row);
    return value;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    if (!row) return defaultValue;
    bool value = defaultValue;
    if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(row, 0) != 0;
    sqlite3_reset(row);
    return value;
}

bool SettingsStore::contains(const std::string& key) {
    sqlite3_stmt* row = lookUp(key);
    if (row) sqlite3_reset(row);
    return row != nullptr;
}

bool SettingsStore::setValue(const std::string& key, Kind kind, const std::string& text, long long number) {
    // A read-only store said so once when it opened, and a group that failed
    // once cannot land: each further write fails quietly.
    if (!upsertStmt || readOnly || (inGroup && groupFailed)) {
        if (inGroup) groupFailed = true;
        return false;
    }
    sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (kind == Kind::Text)
        sqlite3_bind_text(upsertStmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(upsertStmt, 2, number);
    // Outside a group the statement is its own transaction: committed when it returns.
    int rc = sqlite3_step(upsertStmt);
    sqlite3_reset(upsertStmt);
    sqlite3_clear_bindings(upsertStmt);
    if (rc == SQLITE_DONE) {
        if (!inGroup) committed();
        return true;
    }
    noteFailure(rc, "writing a setting");
    return false;
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
    return setValue(key, Kind::Text, value, 0);
}

bool SettingsStore::setInt(const std::string& key, int value) {
    return setValue(key, Kind::Integer, {}, value);
}

bool SettingsStore::setBool(const std::string& key, bool value) {
    return setValue(key, Kind::Integer, {}, value ? 1 : 0);
}

namespace {
SettingsStore::CommitListener commitListener;
}

void SettingsStore::setCommitListener(CommitListener listener) {
    commitListener = std::move(listener);
}

void SettingsStore::committed() {
    if (commitListener && keepsWrites()) commitListener();
}

bool SettingsStore::group(const std::function<void()>& writes) {
    if (inGroup) {
        writes();
        return !groupFailed;
    }
    if (!db || readOnly) return false;
    std::string error;
    if (!run(db, "BEGIN IMMEDIATE", &error)) {
        log(TAG, "cannot start a grouped write: %s", error.c_str());
        return false;
    }
    inGroup = true;
    groupFailed = false;
    writes();
    inGroup = false;
    if (!groupFailed && run(db, "COMMIT", &error)) {
        committed();
        return true;
    }
    if (!groupFailed) log(TAG, "grouped write not committed: %s", error.c_str());
    run(db, "ROLLBACK");
    groupFailed = false;
    if (damageSeen) {
        damageSeen = false;
        recover("damaged during a grouped write");
    }
    return false;
}

} // namespace engine
