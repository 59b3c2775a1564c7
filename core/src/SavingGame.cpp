// The saved game's codec: the six records and the two flags, written and read
// in their text forms (the check before a replay is SavedGameCheck.cpp).
#include "SavingGame.h"

#include "NumberText.h"
#include "SavedGameKeys.h"
#include "TextRecords.h"

#include "engine/SettingsStore.h"

#include <algorithm>

using namespace saved_game_keys;

namespace {

// Nothing read is cached here, so each getter parses what the store holds at the time of the call.
engine::SettingsStore& store() {
    return engine::SettingsStore::shared();
}

} // namespace

// ---- writers and readers -------------------------------------------------------

std::string SavingGame::movesToString(const std::vector<Move>& moves) {
    // Each put is written as pos:tile:joker plus ',', and each move ends with ';'. Tile A at 112
    // and a joker standing for B at 113 give "112:A:0,113:B:1,;". A move without puts still writes
    // its ';', so it keeps its place among the turns.
    std::string text;
    for (const Move& move : moves) {
        for (const Put& put : move) {
            text += Utils::intToString(put.pos());
            text += ':';
            text += static_cast<char>(put.tile());
            text += ':';
            text += put.joker ? '1' : '0';
            text += ',';
        }
        text += ';';
    }
    return text;
}

namespace {

// Reads what movesToString writes and refuses nothing: a missing field becomes 0 or false, so
// "112" alone gives position 112, tile 0 and no joker.
std::vector<Move> movesFromString(const std::string& text) {
    std::vector<Move> moves;
    for (const std::string& turn : splitPieces(text, ';')) {
        Move move;
        for (const std::string& put : splitPieces(turn, ',')) {
            // An empty piece is no put; without this test it would become one at position 0 with
            // tile 0.
            if (put.empty()) continue;
            std::vector<std::string> fields = splitPieces(put, ':');
            Pos pos = fields.size() > 0 ? Utils::stringToInt(fields[0]) : 0;
            // Indexing an empty field is allowed: element 0 is then the terminating null, so the
            // tile is 0 as well.
            Square tile = fields.size() > 1 ? static_cast<Square>(fields[1][0]) : 0;
            bool joker = fields.size() > 2 && fields[2] == "1";
            move.push_back(Put(pos, tile, joker));
        }
        // Added even when no put was read, so that an empty turn does not shift the turns after
        // it.
        moves.push_back(move);
    }
    return moves;
}

} // namespace

// Returns false without writing if the store does not keep its writes, otherwise the group's
// result. The random state is no parameter: it is taken at the moment of saving, so any number
// drawn before this call is already behind it.
bool SavingGame::saveGame(const std::vector<Move>& moves, const std::vector<Square>& lettersDrawn,
                          const std::vector<SavedPlayerStruct>& players, const std::vector<int>& scores,
                          const std::string& dictionaryFile, const std::string& layoutStyleFile,
                          const Hints& hints) {
    // A store kept in memory takes every write, yet nothing would survive the run.
    if (!store().keepsWrites()) return false;
    // The records belong together, since moves, letters and scores from different saves would not
    // match; hence one group for all of them.
    return store().group([&] {
        saveMoves(moves);
        saveLettersDrawed(lettersDrawn);
        savePlayers(players);
        saveScores(scores);
        saveDictionnaryFile(dictionaryFile);
        saveLayoutStyleFile(layoutStyleFile);
        saveHints(hints);
        store().setString(KEY_RANDOM_STATE, RandomState::current().toText());
        // Set last, once the records it stands for have been handed to the store.
        setCouldRestoreGame(true);
    });
}

void SavingGame::saveMoves(const std::vector<Move>& moves) {
    store().setString(KEY_MOVES, movesToString(moves));
}

void SavingGame::saveLettersDrawed(const std::vector<Square>& letters) {
    std::string text;
    for (Square s : letters) {
        text += static_cast<char>(s);
        text += ';';
    }
    store().setString(KEY_LETTERS_DRAWED, text);
}

// Shares its text form with the set-up's seats, so a change to SavingParam::playersToString or its
// reader also affects saved games.
void SavingGame::savePlayers(const std::vector<SavedPlayerStruct>& players) {
    store().setString(KEY_PLAYERS, SavingParam::playersToString(players));
}

void SavingGame::saveScores(const std::vector<int>& scores) {
    std::string text;
    for (int score : scores) {
        text += Utils::intToString(score);
        text += ';';
    }
    store().setString(KEY_SCORES, text);
}

void SavingGame::saveDictionnaryFile(const std::string& name) {
    store().setString(KEY_DICTIONNARY_FILE, name);
}

void SavingGame::saveLayoutStyleFile(const std::string& name) {
    store().setString(KEY_LAYOUT_FILE, name);
}

std::vector<Move> SavingGame::getMoves() {
    return movesFromString(store().getString(KEY_MOVES));
}

std::vector<Square> SavingGame::getLettersDrawed() {
    std::vector<Square> letters;
    // An empty piece gives the byte 0, as a missing tile field does in a move.
    for (const std::string& piece : splitPieces(store().getString(KEY_LETTERS_DRAWED), ';'))
        letters.push_back(piece.empty() ? 0 : static_cast<Square>(piece[0]));
    return letters;
}

std::vector<SavedPlayerStruct> SavingGame::getPlayers() {
    return SavingParam::playersFromString(store().getString(KEY_PLAYERS));
}

std::vector<int> SavingGame::getScores() {
    std::vector<int> scores;
    for (const std::string& piece : splitPieces(store().getString(KEY_SCORES), ';'))
        scores.push_back(Utils::stringToInt(piece));
    return scores;
}

std::string SavingGame::getDictionnaryFile() {
    return store().getString(KEY_DICTIONNARY_FILE);
}

std::string SavingGame::getLayoutStyleFile() {
    return store().getString(KEY_LAYOUT_FILE);
}

// An empty optional means the text gave no state; hasRandomState tells whether the record is there
// at all.
std::optional<RandomState> SavingGame::getRandomState() {
    return RandomState::fromText(store().getString(KEY_RANDOM_STATE));
}

bool SavingGame::hasRandomState() {
    return store().contains(KEY_RANDOM_STATE);
}

// The flag comes first, then one count per entry: allowed with counts 2 and 0 gives "1;2;0;".
void SavingGame::saveHints(const Hints& hints) {
    std::string text = hints.allowed ? "1;" : "0;";
    for (int used : hints.used)
        text += Utils::intToString(used) + ';';
    store().setString(KEY_HINTS, text);
}

SavingGame::Hints SavingGame::getHints() {
    Hints hints;
    std::vector<std::string> pieces = splitPieces(store().getString(KEY_HINTS), ';');
    // Anything but a leading "1" gives default Hints, and counts stored after a "0" are not read
    // back.
    if (pieces.empty() || pieces[0] != "1") return hints;
    hints.allowed = true;
    // Starts at 1 because piece 0 is the flag. A negative count is raised to 0.
    for (size_t i = 1; i < pieces.size(); ++i)
        hints.used.push_back(std::max(0, Utils::stringToInt(pieces[i])));
    return hints;
}

bool SavingGame::couldRestoreGame() {
    return store().getBool(KEY_COULD_RESTORE, false);
}

void SavingGame::setCouldRestoreGame(bool could) {
    store().setBool(KEY_COULD_RESTORE, could);
}

// Separate from the flag above: saveGame sets that one and leaves this one as it was.
bool SavingGame::doRestoreGame() {
    return store().getBool(KEY_DO_RESTORE, false);
}

void SavingGame::setDoRestoreGame(bool restore) {
    store().setBool(KEY_DO_RESTORE, restore);
}

// One of the six records is enough, so an incomplete game counts too. The flags, hints and random
// state are not looked at, as their setters can write them without a game.
bool SavingGame::hasSavedGame() {
    engine::SettingsStore& s = store();
    for (const char* key :
         {KEY_MOVES, KEY_LETTERS_DRAWED, KEY_PLAYERS, KEY_SCORES, KEY_DICTIONNARY_FILE, KEY_LAYOUT_FILE})
        if (s.contains(key)) return true;
    return false;
}
