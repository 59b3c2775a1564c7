// The game in progress, kept in the persistent settings store as a replay log: every
// turn, every tile drawn in draw order, the seats in play order, every turn's score,
// and the lexicon and layout names. The game screen rewrites it after every turn and
// replays it to resume. Two flags say whether a saved game exists and whether the
// next game screen resumes it. Stateless: every call goes straight to the store.
//
// Text forms (nothing is escaped: tiles are letters or '*', names are letters):
//   moves   "112:C:0,113:A:1,;;-9999:e:0,;"   a turn per ';', a Put per ','
//   letters "E;S;*;"
//   players "MainHumanPlayer,-1,Jack,fr_ods6.trie;Bot,2,Karl,fr_ods6.trie;"
//   scores  "24;0;0;"
//   random  "4660:22136:13070"   the generator's state after the last saved turn (seed48's
//                                three words); absent from games saved before it was kept
#pragma once

#include "GameTypes.h"
#include "RandomState.h"
#include "SavingParam.h"

#include <optional>
#include <string>
#include <vector>

// Whether a game allows hints, and how many each seat has used (see SavingGame::saveHints).
struct SavedHints {
    bool allowed = false;
    std::vector<int> used;
    bool operator==(const SavedHints&) const = default;
};

class SavingGame {
  public:
    // Whether the game in progress allows hints and how many each seat has used:
    // "1;0;2;" (allowed, then one count per seat in play order). A save without it
    // (older games) reads as hints off, none used. The game screen writes it in the
    // same group as the turns.
    using Hints = SavedHints;
    static void saveHints(const Hints& hints);
    static Hints getHints();

    // Writes the six records, the hints, the generator's state as it is now (after the turn's
    // draws) and marks the game restorable as one grouped write: a crash half-way
    // leaves the previous saved game whole, never the moves of one turn beside the
    // drawn tiles of another. False when nothing reached the disk:
    // the write failed (a full disk), or the store cannot keep it (read-only, or
    // only in memory for this run).
    static bool saveGame(const std::vector<Move>& moves, const std::vector<Square>& lettersDrawn,
                         const std::vector<SavedPlayerStruct>& players, const std::vector<int>& scores,
                         const std::string& dictionaryFile, const std::string& layoutStyleFile,
                         const Hints& hints = {});

    static void saveMoves(const std::vector<Move>& moves);
    static void saveLettersDrawed(const std::vector<Square>& letters);
    static void savePlayers(const std::vector<SavedPlayerStruct>& players);
    static void saveScores(const std::vector<int>& scores);
    static void saveDictionnaryFile(const std::string& name);
    static void saveLayoutStyleFile(const std::string& name);

    // The readers pass on what they find without judging it (see checkSavedGame).
    static std::vector<Move> getMoves();
    static std::vector<Square> getLettersDrawed();
    static std::vector<SavedPlayerStruct> getPlayers();
    static std::vector<int> getScores();
    static std::string getDictionnaryFile();
    static std::string getLayoutStyleFile();
    // The generator's state saved with the last turn; none for a game saved before
    // it was kept (or a stored text that saveGame could not have written, which
    // checkSavedGame refuses).
    static std::optional<RandomState> getRandomState();
    static bool hasRandomState();

    static bool couldRestoreGame();
    static void setCouldRestoreGame(bool could);
    static bool doRestoreGame();
    static void setDoRestoreGame(bool restore);

    // True when any record of a saved game is in the store (finished or not).
    static bool hasSavedGame();

    struct Verdict {
        bool sound = false;
        std::string reason; // why the saved game cannot be replayed; empty when sound
    };
    // Whether the stored game is one that saveGame could have written and the replay
    // can consume: every record complete, positions on the board, tiles of the
    // lexicon's set, numbers that are numbers, as many scores as turns, every tile
    // laid or given back on its mover's rack, and exactly the draws the racks
    // make. The game screen asks this before it replays, and on an unsound save
    // clears the restorable mark and starts a new game instead. Reads the saved
    // game's rules and layout files; the rule tables are left as they were.
    static Verdict checkSavedGame();

    // The turn list's text form, shared with the terminal tool's report.
    static std::string movesToString(const std::vector<Move>& moves);
};
