/*
 * Checks the settings store against real files on disk, both for the values it gives back and for
 * what it does with a file it cannot use. Each test works in a directory of its own with the log
 * diverted into a list, so it can compare what was stored with what was reported. The damage cases
 * change the file behind the store's back and then open it. The last tests save one game whole,
 * kill a writer while it replaces that game with a second one, and reopen the file to see which
 * records are left.
 */
#include "engine/SettingsStore.h"

#include "engine/Log.h"

#include "KillPoints.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// The sink receives nothing that leads back to a fixture, so its lines collect at file level and
// SetUp empties the list before each test.
std::vector<std::string> logLines;
void captureLog(const char*, const char* line) {
    logLines.push_back(line);
}

struct StoreDir : ::testing::Test {
    // The process id and the test's name keep apart test programs that run at the same time.
    fs::path dir =
        fs::temp_directory_path() / ("lexora-store-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string file = (dir / "settings.db").string();

    void SetUp() override {
        // An earlier run that died before TearDown may have left a directory of the same name, and
        // its settings.db would be opened as an existing store.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logLines.clear();
        engine::setLogSink(captureLog);
    }
    void TearDown() override {
        // The shared store may have its file open in this directory, so it is let go before the
        // directory is deleted.
        SettingsStore::resetShared();
        engine::setLogSink(nullptr);
        unsetenv("LEXORA_HOME");
        fs::remove_all(dir);
    }

    // Finds the files the store has moved aside. Searching backwards from position 0 can match
    // only at the start of the name, so this is a prefix test. The order of the result is
    // unspecified.
    std::vector<fs::path> brokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("settings.db.broken-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
};

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST_F(StoreDir, ValuesKeepTheirKindAndSurviveReopening) {
    // Keys and values that would break SQL spliced into a statement.
    const std::string trickyKey = "UD_KEY_'; DROP TABLE settings; --";
    const std::string trickyValue = "it's \"quoted\"; DELETE FROM settings;\n\xC3\xA7";
    {
        // The inner scope closes this store, so the checks after it read from the file through a
        // second one and not from anything the first still held.
        SettingsStore store(file);
        EXPECT_FALSE(store.inMemory());
        EXPECT_EQ(store.getString("UD_KEY_NONE", "fallback"), "fallback");
        EXPECT_EQ(store.getInt("UD_KEY_NONE", 7), 7);
        EXPECT_TRUE(store.getBool("UD_KEY_NONE", true));
        EXPECT_FALSE(store.contains("UD_KEY_NONE"));

        EXPECT_TRUE(store.setString(trickyKey, trickyValue));
        EXPECT_TRUE(store.setString("UD_KEY_EMPTY", ""));
        EXPECT_TRUE(store.setInt("UD_KEY_INT", -9999));
        EXPECT_TRUE(store.setBool("UD_KEY_FLAG", false));
        EXPECT_TRUE(store.setInt("UD_KEY_INT", 42)); // overwrite
        store.flush();
    }
    SettingsStore store(file);
    EXPECT_EQ(store.getString(trickyKey), trickyValue);
    EXPECT_TRUE(store.contains("UD_KEY_EMPTY"));
    // An empty string is a value like any other: the fallback is for a key that is absent or of
    // another kind.
    EXPECT_EQ(store.getString("UD_KEY_EMPTY", "fallback"), "");
    EXPECT_EQ(store.getInt("UD_KEY_INT", 0), 42);
    // The default is the opposite of the stored value, so a flag that was lost would show.
    EXPECT_FALSE(store.getBool("UD_KEY_FLAG", true));
    // A value of another kind reads as the caller's default.
    EXPECT_EQ(store.getInt(trickyKey, 5), 5);
    EXPECT_EQ(store.getString("UD_KEY_INT", "text"), "text");
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(StoreDir, GroupedWritesLandTogetherAndAreSeenByAnotherConnection) {
    SettingsStore writer(file);
    SettingsStore reader(file);
    // Starts as true so that the check below fails if the group's body never runs.
    bool seenMidGroup = true;
    EXPECT_TRUE(writer.group([&] {
        writer.setString("UD_KEY_A", "one");
        writer.setInt("UD_KEY_B", 2);
        // Nested groups join the outer one.
        EXPECT_TRUE(writer.group([&] { writer.setBool("UD_KEY_C", true); }));
        // The inner group has already returned here. Had it committed by itself, the reader would
        // now find UD_KEY_A.
        seenMidGroup = reader.contains("UD_KEY_A");
    }));
    EXPECT_FALSE(seenMidGroup);
    EXPECT_EQ(reader.getString("UD_KEY_A"), "one");
    EXPECT_EQ(reader.getInt("UD_KEY_B"), 2);
    EXPECT_TRUE(reader.getBool("UD_KEY_C"));
}

// The listener is where a host that keeps its files in memory starts copying
// them out: it must run once per commit, after the commit is in the file, and
// never for writes that did not land.
TEST_F(StoreDir, TheCommitListenerHearsEachCommitOnceAfterItIsInTheFile) {
    SettingsStore writer(file);
    SettingsStore reader(file);
    std::vector<std::string> seen;
    // Reading through the second connection shows that the commit has reached the file, since the
    // writer's own view would include it earlier. The single write gives "one" and the two grouped
    // writes give "two" once.
    SettingsStore::setCommitListener([&] { seen.push_back(reader.getString("UD_KEY_A", "none")); });
    EXPECT_TRUE(writer.setString("UD_KEY_A", "one"));
    EXPECT_TRUE(writer.group([&] {
        writer.setString("UD_KEY_A", "two");
        writer.setInt("UD_KEY_B", 2);
    }));
    // A store kept in memory has nothing to copy out.
    writeBytes(dir / "file", "not a directory");
    // A plain file stands where the directory should be, so no database can be created below it
    // and the store falls back to memory.
    SettingsStore memory((dir / "file" / "settings.db").string());
    ASSERT_TRUE(memory.inMemory());
    EXPECT_TRUE(memory.setString("UD_KEY_A", "three"));
    // The listener is shared by all stores and refers to local variables, so it is taken away
    // before they go out of scope.
    SettingsStore::setCommitListener(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

TEST_F(StoreDir, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    // 300 values of 200 bytes make 60,000 bytes of text, enough for the cuts and overwrites below
    // to hit pages past the first. The store closes when the lambda returns.
    auto ourStoreWithManyPages = [&] {
        SettingsStore store(file);
        for (int i = 0; i < 300; ++i)
            store.setString("UD_KEY_" + std::to_string(i), std::string(200, 'x'));
    };
    // Runs SQL through plain SQLite, without the store. A missing file is created and an existing
    // one is changed in place, which is how the trigger gets into a store of ours. A failed ASSERT
    // leaves only this lambda, not the test.
    auto foreignDatabase = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"random bytes",
         [&] {
             std::string noise;
             // A fixed formula instead of a random source gives the same bytes on every run: 13,
             // then 151, and so on.
             for (int i = 0; i < 5000; ++i)
                 noise += static_cast<char>((i * 7919 + 13) % 251);
             writeBytes(file, noise);
         }},
        {"a text file", [&] { writeBytes(file, "language=fr\nautozoom=1\n"); }},
        {"another program's database", [&] { foreignDatabase("CREATE TABLE people(name TEXT, age INT)"); }},
        {"a table named like ours in a foreign database",
         [&] { foreignDatabase("CREATE TABLE settings(key TEXT PRIMARY KEY, value)"); }},
        // Our marks, but writes would add rows instead of replacing values.
        {"our store with the key no longer the primary key",
         [&] {
             foreignDatabase("CREATE TABLE settings(key TEXT NOT NULL, value NOT NULL);"
                             "PRAGMA application_id = 1280856641; PRAGMA user_version = 1;");
         }},
        {"our store with a trigger beside its table",
         [&] {
             ourStoreWithManyPages();
             foreignDatabase("CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END;");
         }},
        {"a store cut to half its length",
         [&] {
             ourStoreWithManyPages();
             // The header at the start of the file survives the cut, so the file still begins like
             // a database while its later pages are gone.
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"a store with one page overwritten",
         [&] {
             ourStoreWithManyPages();
             // Opening for both reading and writing keeps the existing content; writing alone
             // would truncate the file.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             // Offset 12288: the file's header stays intact and the damage begins only after the
             // first three blocks of 4096 bytes.
             f.seekp(4096 * 3);
             f << std::string(4096, '\xA5');
         }},
    };
    // Eight digits, T, six digits and Z, with an optional number such as -2 at the end.
    const std::regex movedName(R"(settings\.db\.broken-\d{8}T\d{6}Z(-\d+)?)");
    for (const auto& [label, damage] : cases) {
        SCOPED_TRACE(label);
        // Each case starts from an empty directory, or the file moved aside by the case before
        // would be counted again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logLines.clear();
        damage();
        // Read before the store opens, because opening is what moves the file away.
        std::string damagedBytes = contentOf(file);

        {
            SettingsStore store(file);
            EXPECT_FALSE(store.inMemory());
            // Nothing is salvaged: in the cases built from our own store this key held 200
            // letters, and it now reads as absent.
            EXPECT_EQ(store.getString("UD_KEY_0", "default"), "default");
            EXPECT_TRUE(store.setString("UD_KEY_LANGUAGE", "en"));
        }
        std::vector<fs::path> moved = brokenFiles();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(std::regex_match(moved[0].filename().string(), movedName)) << moved[0];
        EXPECT_EQ(contentOf(moved[0]), damagedBytes); // kept as it was, for a bug report
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("moved aside as " + moved[0].string()), std::string::npos) << logLines[0];

        // The fresh store is a sound one: it keeps what was written and is not moved again.
        SettingsStore again(file);
        EXPECT_EQ(again.getString("UD_KEY_LANGUAGE"), "en");
        EXPECT_EQ(brokenFiles().size(), 1u);
    }
}

// SQLite takes a file of zero length for a database with nothing in it yet, so there is nothing to
// move aside or report.
TEST_F(StoreDir, AnEmptyFileIsANewStoreNotADamagedOne) {
    writeBytes(file, "");
    SettingsStore store(file);
    EXPECT_TRUE(store.setInt("UD_KEY_STATS_NB_GAMES", 1));
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(StoreDir, WithoutAUsableDirectoryTheStoreLivesInMemory) {
    writeBytes(dir / "file", "not a directory");
    SettingsStore store((dir / "file" / "settings.db").string());
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(store.setString("UD_KEY_PARAM_LANGUAGE", "en"));
    EXPECT_EQ(store.getString("UD_KEY_PARAM_LANGUAGE"), "en");
    EXPECT_TRUE(store.group([&] { store.setInt("UD_KEY_PARAM_NB_PLAYERS", 3); }));
    EXPECT_EQ(store.getInt("UD_KEY_PARAM_NB_PLAYERS"), 3);
    EXPECT_FALSE(logLines.empty());
}

TEST_F(StoreDir, TheSharedStoreFollowsTheWritableDirectory) {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    setenv("LEXORA_HOME", (dir / "a").c_str(), 1);
    SettingsStore::shared().setString("UD_KEY_WHERE", "a");
    EXPECT_EQ(SettingsStore::shared().path(), (dir / "a" / "settings.db").string());
    setenv("LEXORA_HOME", (dir / "b").c_str(), 1);
    // "none" shows that the shared store has switched files after the variable changed; the "a"
    // read further down shows that the first value was kept in its own file.
    EXPECT_EQ(SettingsStore::shared().getString("UD_KEY_WHERE", "none"), "none");
    setenv("LEXORA_HOME", (dir / "a").c_str(), 1);
    EXPECT_EQ(SettingsStore::shared().getString("UD_KEY_WHERE", "none"), "a");
}

// ---- a writer killed in the middle of a saved game ---------------------------

namespace {

// The keys heldGame compares; keep them in step with savedGame. UD_KEY_COULD_RESTORE is left out
// because both games write the same value for it.
const char* const SAVED_KEYS[] = {"UD_KEY_MOVES",  "UD_KEY_LETTERS_DRAWED",   "UD_KEY_PLAYERS",
                                  "UD_KEY_SCORES", "UD_KEY_DICTIONNARY_FILE", "UD_KEY_LAYOUT_FILE"};

// The records of saved game number `generation`, shaped like the real ones and
// long enough to spread over several pages, each record naming its game.
std::map<std::string, std::string> savedGame(int generation) {
    std::map<std::string, std::string> records;
    // The players, the dictionary and the layout are otherwise the same in both games. Without the
    // tag those records would match either one, and a mix among them would go unseen.
    std::string tag = "game" + std::to_string(generation) + ":";
    std::string moves, letters, scores;
    // Game 1 has 60 turns and game 2 has 120. Turn 0 gives "112:A:0,127:B:0,142:C:0,157:D:0,;", 33
    // characters, so with tag and padding the moves take 4986 bytes in game 1 and 9966 in game 2.
    for (int turn = 0; turn < 60 * generation; ++turn) {
        for (int t = 0; t < 4; ++t)
            moves += std::to_string(112 + turn + t * 15) + ":" + char('A' + (turn + t) % 26) + ":0,";
        moves += ";";
        scores += std::to_string(turn * generation % 97) + ";";
    }
    for (int i = 0; i < 100; ++i)
        letters += std::string(1, char('A' + (i * generation) % 26)) + ";";
    records["UD_KEY_MOVES"] = tag + moves + std::string(3000 * generation, 'm');
    records["UD_KEY_LETTERS_DRAWED"] = tag + letters;
    records["UD_KEY_PLAYERS"] = tag + "MainHumanPlayer,-1,Jack,fr_ods6.trie;";
    records["UD_KEY_SCORES"] = tag + scores + std::string(2000, 's');
    records["UD_KEY_DICTIONNARY_FILE"] = tag + "fr_ods6";
    records["UD_KEY_LAYOUT_FILE"] = tag + "classic";
    return records;
}

// Grouped, the six records and the flag land in one commit. Otherwise each is a commit of its own,
// and a kill between two of them leaves records of both games.
void writeSavedGame(SettingsStore& store, int generation, bool grouped) {
    auto writeAll = [&] {
        for (const auto& [key, value] : savedGame(generation))
            store.setString(key, value);
        store.setBool("UD_KEY_COULD_RESTORE", true);
    };
    if (grouped)
        store.group(writeAll);
    else
        writeAll();
}

// Which saved game the store holds: 1 or 2 when every record belongs to it, 0 for
// a mix (or a record that matches neither).
int heldGame(SettingsStore& store) {
    // The tags differ, so no record can match both games. A missing record matches neither and
    // makes the answer 0.
    std::map<std::string, std::string> first = savedGame(1), second = savedGame(2);
    bool allFirst = true, allSecond = true;
    for (const char* key : SAVED_KEYS) {
        std::string value = store.getString(key);
        allFirst = allFirst && value == first[key];
        allSecond = allSecond && value == second[key];
    }
    return allFirst ? 1 : allSecond ? 2 : 0;
}

// Each reopened store adds to exactly one of heldPrevious, heldNew and mixed. A damaged file
// counts in movedAside and also in mixed, because the fresh store that replaces it holds no saved
// game.
struct KillOutcome {
    int points = 0;       // kill points tried
    int heldPrevious = 0; // kills that left the previous saved game
    int heldNew = 0;      // kills that left the new one
    int mixed = 0;        // kills that left records of both
    int movedAside = 0;   // kills after which the file was found damaged
};

KillOutcome killDuringSave(const fs::path& dir, bool grouped) {
    KillOutcome outcome;
    std::string file = (dir / "settings.db").string();
    std::unique_ptr<SettingsStore> childStore;
    killpoints::Steps steps;
    // Puts game 1 back whole in a new directory and closes the store, so what one kill left cannot
    // reach the next attempt.
    steps.before = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir);
        SettingsStore store(file);
        writeSavedGame(store, 1, true);
    };
    // Opening is a step apart from the writing, and the store is kept outside both lambdas so that
    // the second can use and close it.
    steps.childSetUp = [&] { childStore = std::make_unique<SettingsStore>(file); };
    steps.childWrite = [&] {
        writeSavedGame(*childStore, 2, grouped);
        childStore.reset(); // the close folds the log into the database: killed there too
    };
    steps.after = [&] {
        // The store is opened before the directory is searched, since a damaged file is renamed
        // only at that point.
        SettingsStore store(file);
        switch (heldGame(store)) {
        case 1:
            ++outcome.heldPrevious;
            break;
        case 2:
            ++outcome.heldNew;
            break;
        default:
            ++outcome.mixed;
        }
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find("broken") != std::string::npos) ++outcome.movedAside;
    };
    outcome.points = killpoints::killAtEveryWrite(steps);
    return outcome;
}

} // namespace

TEST_F(StoreDir, AKilledWriterLeavesThePreviousOrTheNewSavedGameWhole) {
    KillOutcome outcome = killDuringSave(dir, true);
    // A lower bound, so that a harness that hardly killed anything cannot pass on counters that
    // stayed at zero.
    EXPECT_GE(outcome.points, 10);
    EXPECT_EQ(outcome.mixed, 0);
    EXPECT_EQ(outcome.movedAside, 0);
    // Both sides of the commit point were hit.
    EXPECT_GT(outcome.heldPrevious, 0);
    EXPECT_GT(outcome.heldNew, 0);
    EXPECT_EQ(outcome.heldPrevious + outcome.heldNew, outcome.points);
    RecordProperty("kill_points", outcome.points);
    RecordProperty("held_previous", outcome.heldPrevious);
    RecordProperty("held_new", outcome.heldNew);
}

TEST_F(StoreDir, WithoutAGroupTheSameKillsLeaveMixedSavedGames) {
    // The same harness sees a mix when the records are written one by one, so the
    // test above would catch a writer that does not group its records.
    KillOutcome outcome = killDuringSave(dir, false);
    EXPECT_GT(outcome.mixed, 0);
    // Writing one by one breaks the agreement between records, not the database: each single
    // commit is still whole.
    EXPECT_EQ(outcome.movedAside, 0);
}
