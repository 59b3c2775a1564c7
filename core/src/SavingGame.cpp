#include "SavingGame.h"

#include "Constants.h"
#include "Rules.h"
#include "TextRecords.h"
#include "Utils.h"

#include "engine/SettingsStore.h"

#include <cctype>
#include <map>
#include <set>

namespace {

const char* const KEY_MOVES = "UD_KEY_MOVES";
const char* const KEY_LETTERS_DRAWED = "UD_KEY_LETTERS_DRAWED";
const char* const KEY_PLAYERS = "UD_KEY_PLAYERS";
const char* const KEY_SCORES = "UD_KEY_SCORES";
const char* const KEY_DICTIONNARY_FILE = "UD_KEY_DICTIONNARY_FILE";
const char* const KEY_LAYOUT_FILE = "UD_KEY_LAYOUT_FILE";
const char* const KEY_COULD_RESTORE = "UD_KEY_COULD_RESTORE";
const char* const KEY_DO_RESTORE = "UD_KEY_DO_RESTORE";

engine::SettingsStore& store() {
    return engine::SettingsStore::shared();
}

} // namespace

// ---- writers and readers -------------------------------------------------------

std::string SavingGame::movesToString(const std::vector<Move>& moves) {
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

std::vector<Move> movesFromString(const std::string& text) {
    std::vector<Move> moves;
    for (const std::string& turn : splitPieces(text, ';')) {
        Move move;
        for (const std::string& put : splitPieces(turn, ',')) {
            if (put.empty()) continue;
            std::vector<std::string> fields = splitPieces(put, ':');
            Pos pos = fields.size() > 0 ? Utils::stringToInt(fields[0]) : 0;
            Square tile = fields.size() > 1 ? static_cast<Square>(fields[1][0]) : 0;
            bool joker = fields.size() > 2 && fields[2] == "1";
            move.push_back(Put(pos, tile, joker));
        }
        moves.push_back(move);
    }
    return moves;
}

} // namespace

bool SavingGame::saveGame(const std::vector<Move>& moves, const std::vector<Square>& lettersDrawn,
                          const std::vector<SavedPlayerStruct>& players, const std::vector<int>& scores,
                          const std::string& dictionaryFile, const std::string& layoutStyleFile) {
    return store().group([&] {
        saveMoves(moves);
        saveLettersDrawed(lettersDrawn);
        savePlayers(players);
        saveScores(scores);
        saveDictionnaryFile(dictionaryFile);
        saveLayoutStyleFile(layoutStyleFile);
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

bool SavingGame::couldRestoreGame() {
    return store().getBool(KEY_COULD_RESTORE, false);
}

void SavingGame::setCouldRestoreGame(bool could) {
    store().setBool(KEY_COULD_RESTORE, could);
}

bool SavingGame::doRestoreGame() {
    return store().getBool(KEY_DO_RESTORE, false);
}

void SavingGame::setDoRestoreGame(bool restore) {
    store().setBool(KEY_DO_RESTORE, restore);
}

bool SavingGame::hasSavedGame() {
    engine::SettingsStore& s = store();
    for (const char* key :
         {KEY_MOVES, KEY_LETTERS_DRAWED, KEY_PLAYERS, KEY_SCORES, KEY_DICTIONNARY_FILE, KEY_LAYOUT_FILE})
        if (s.contains(key)) return true;
    return false;
}

// ---- the check before a replay -------------------------------------------------
//
// The readers keep their lenient splitting, so the check works on the stored text
// itself: "12x" reads as 12 and an unclosed record still reads, but neither can
// come from saveGame.

namespace {

constexpr int MIN_SEATS = 2;
constexpr int MAX_SEATS = 5;
constexpr size_t MAX_NAME = 10;

// The rule tables as they were before the check read the saved game's files.
struct RulesSnapshot {
    int xsize = Rules::_xsize, ysize = Rules::_ysize, numFields = Rules::_numFields;
    int maxRackTiles = Rules::_maxRackTiles, startPos = Rules::_startPos;
    std::vector<unsigned> frequencies = Rules::frequencies, scores = Rules::scores;
    std::vector<unsigned> letterMultipliers = Rules::letterMultipliers,
                          wordMultipliers = Rules::wordMultipliers;
    ~RulesSnapshot() {
        Rules::_xsize = xsize;
        Rules::_ysize = ysize;
        Rules::_numFields = numFields;
        Rules::_maxRackTiles = maxRackTiles;
        Rules::_startPos = startPos;
        Rules::frequencies = frequencies;
        Rules::scores = scores;
        Rules::letterMultipliers = letterMultipliers;
        Rules::wordMultipliers = wordMultipliers;
    }
};

// A number exactly as Utils::intToString writes it.
bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 11) return false;
    return Utils::intToString(Utils::stringToInt(text)) == text;
}

bool closedBy(const std::string& text, char delimiter) {
    return text.empty() || text.back() == delimiter;
}

bool inTileSet(Square s) {
    return Rules::frequency(s) > 0;
}

int fullBagSize() {
    int total = 0;
    for (int s = 0; s < 256; ++s)
        total += static_cast<int>(Rules::frequency(static_cast<Square>(s)));
    return total;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string checkPlayers(const std::string& text, const std::string& dictionaryFile, int& seats) {
    if (!closedBy(text, ';')) return "the seat list does not end with ';'";
    std::vector<std::string> records = splitPieces(text, ';');
    seats = static_cast<int>(records.size());
    if (seats < MIN_SEATS || seats > MAX_SEATS)
        return Utils::intToString(seats) + " seats (a game has " + Utils::intToString(MIN_SEATS) + " to " +
               Utils::intToString(MAX_SEATS) + ")";
    int mainHumans = 0;
    for (int i = 0; i < seats; ++i) {
        std::string where = "seat " + Utils::intToString(i + 1) + ": ";
        std::vector<std::string> f = splitPieces(records[i], ',');
        if (f.size() != 4 || records[i].back() == ',')
            return where + quoted(records[i]) + " is not type,level,name,lexicon";
        const std::string &type = f[0], &level = f[1], &name = f[2], &dictionary = f[3];
        if (!isNumber(level)) return where + "level " + quoted(level) + " is not a number";
        int n = Utils::stringToInt(level);
        if (type == "Bot") {
            if (n < 0 || n >= Rules::nbBotLevels()) return where + "no computer strength " + level;
        } else if (type == "HumanPlayer" || type == "MainHumanPlayer") {
            if (n != -1) return where + "a person with level " + level;
            if (type == "MainHumanPlayer" && ++mainHumans > 1) return where + "a second main player";
        } else {
            return where + "unknown player type " + quoted(type);
        }
        if (name.empty() || name.size() > MAX_NAME) return where + "the name must have 1 to 10 letters";
        for (char c : name)
            if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127)
                return where + "the name " + quoted(name) + " is not letters only";
        // The seat's lexicon is the file its player opened: the game's, by name or by path.
        std::string expected = dictionaryFile + ".trie";
        bool sameFile =
            dictionary == expected || (dictionary.size() > expected.size() &&
                                       dictionary.compare(dictionary.size() - expected.size() - 1,
                                                          std::string::npos, "/" + expected) == 0);
        if (!sameFile)
            return where + "lexicon " + quoted(dictionary) + " is not the game's " +
                   quoted(dictionaryFile + ".trie");
    }
    return {};
}

// Checks the turn list against the board and the tile set; counts the tiles each
// exchange gave back, which the bag can hand out again.
std::string checkMoves(const std::string& text, std::vector<std::string>& kinds,
                       std::map<Square, int>& returned) {
    if (!closedBy(text, ';')) return "the turn list does not end with ';'";
    std::set<Pos> occupied;
    std::vector<std::string> turns = splitPieces(text, ';');
    for (size_t t = 0; t < turns.size(); ++t) {
        std::string where = "turn " + Utils::intToString(static_cast<int>(t) + 1) + ": ";
        const std::string& turn = turns[t];
        if (!closedBy(turn, ',')) return where + quoted(turn) + " does not end with ','";
        std::vector<std::string> puts = splitPieces(turn, ',');
        if (puts.empty()) {
            kinds.push_back("pass");
            continue;
        }
        if (static_cast<int>(puts.size()) > Rules::maxRackTiles())
            return where + Utils::intToString(static_cast<int>(puts.size())) +
                   " tiles, more than a rack holds";
        bool exchange = false;
        std::set<Pos> laid;
        std::set<int> rows, columns;
        for (size_t i = 0; i < puts.size(); ++i) {
            std::vector<std::string> f = splitPieces(puts[i], ':');
            if (puts[i].empty() || f.size() != 3 || puts[i].back() == ':')
                return where + quoted(puts[i]) + " is not position:tile:joker";
            if (!isNumber(f[0])) return where + "position " + quoted(f[0]) + " is not a number";
            if (f[1].size() != 1) return where + "tile " + quoted(f[1]) + " is not one tile";
            if (f[2] != "0" && f[2] != "1") return where + "joker flag " + quoted(f[2]) + " is not 0 or 1";
            Pos pos = Utils::stringToInt(f[0]);
            Square tile = static_cast<Square>(f[1][0]);
            bool joker = f[2] == "1";
            if (i == 0) exchange = pos == EXCHANGE_POS;
            if (exchange != (pos == EXCHANGE_POS)) return where + "exchanged and laid tiles in one turn";
            if (exchange) {
                // An exchange names tiles as the rack shows them: lower case, or '*'.
                bool rackTile = (tile >= 'a' && tile <= 'z') || tile == '*';
                Square bagTile = static_cast<Square>(std::toupper(tile));
                if (!rackTile || joker || !inTileSet(bagTile))
                    return where + "exchanged tile " + quoted(f[1]) + " is not a tile of this set";
                ++returned[bagTile];
                continue;
            }
            if (pos < 0 || pos >= Rules::numFields()) return where + "position " + f[0] + " is off the board";
            if (tile < 'A' || tile > 'Z' || (!joker && !inTileSet(tile)) || (joker && !inTileSet('*')))
                return where + "tile " + quoted(f[1]) + " is not a tile of this set";
            if (occupied.count(pos) || !laid.insert(pos).second)
                return where + "square " + f[0] + " already holds a tile";
            rows.insert(pos / Rules::xsize());
            columns.insert(pos % Rules::xsize());
        }
        if (!exchange && rows.size() > 1 && columns.size() > 1)
            return where + "the tiles are not in one line";
        occupied.insert(laid.begin(), laid.end());
        kinds.push_back(exchange ? "exchange" : "placement");
    }
    return {};
}

std::string checkScores(const std::string& text, const std::vector<std::string>& kinds) {
    if (!closedBy(text, ';')) return "the score list does not end with ';'";
    std::vector<std::string> scores = splitPieces(text, ';');
    if (scores.size() != kinds.size())
        return Utils::intToString(static_cast<int>(scores.size())) + " scores for " +
               Utils::intToString(static_cast<int>(kinds.size())) + " turns";
    for (size_t t = 0; t < scores.size(); ++t) {
        std::string where = "turn " + Utils::intToString(static_cast<int>(t) + 1) + ": ";
        if (!isNumber(scores[t])) return where + "score " + quoted(scores[t]) + " is not a number";
        int score = Utils::stringToInt(scores[t]);
        if (score < 0) return where + "a negative score";
        if (kinds[t] != "placement" && score != 0)
            return where + "a " + kinds[t] + " that scores " + scores[t];
    }
    return {};
}

std::string checkLetters(const std::string& text, int seats, const std::map<Square, int>& returned) {
    if (!closedBy(text, ';')) return "the drawn tiles do not end with ';'";
    std::map<Square, int> drawn;
    std::vector<std::string> pieces = splitPieces(text, ';');
    for (size_t i = 0; i < pieces.size(); ++i) {
        Square tile = pieces[i].size() == 1 ? static_cast<Square>(pieces[i][0]) : 0;
        bool bagTile = (tile >= 'A' && tile <= 'Z') || tile == '*';
        if (!bagTile || !inTileSet(tile))
            return "drawn tile " + Utils::intToString(static_cast<int>(i) + 1) + " " + quoted(pieces[i]) +
                   " is not a tile of this set";
        ++drawn[tile];
    }
    // The bag never held more of a tile than the set has plus what exchanges gave back.
    for (const auto& [tile, count] : drawn) {
        auto back = returned.find(tile);
        int available =
            static_cast<int>(Rules::frequency(tile)) + (back == returned.end() ? 0 : back->second);
        if (count > available)
            return Utils::intToString(count) + " tiles " + quoted(std::string(1, static_cast<char>(tile))) +
                   " drawn, the bag held at most " + Utils::intToString(available);
    }
    // Every save follows the deal.
    int dealt = std::min(fullBagSize(), seats * Rules::maxRackTiles());
    if (static_cast<int>(pieces.size()) < dealt)
        return Utils::intToString(static_cast<int>(pieces.size())) + " tiles drawn, fewer than the " +
               Utils::intToString(dealt) + " of the first racks";
    return {};
}

// The tile the replay's loseTile takes from the rack, found as a test instead of an
// assertion. A laid blank takes a '*', a laid letter that letter or else a '*'. An
// exchange names the rack's own tile (its value, '*' for a blank), so it must be
// there as named: a blank taken in its place would put a tile into the bag that
// never was in the game.
bool takeFromRack(std::string& rack, const Put& put, bool exchange) {
    char c = static_cast<char>(std::toupper(put.tile()));
    bool blank = !exchange && put.joker;
    std::string::size_type p = rack.find(blank ? '*' : c);
    if (p == std::string::npos && !blank && !exchange) p = rack.find('*');
    if (p == std::string::npos) return false;
    rack.erase(p, 1);
    return true;
}

// Plays the saved turns over the racks and the bag, seat after seat, as the replay
// will. A tile that is not on its mover's rack would stop the replay on the rack's
// assertion, so it is caught here; the drawn tiles must be exactly those the racks
// take, each still in the bag when it is drawn; and no turn may follow the end of
// the game, where the replay would stop with turns still queued. An exchange
// refills the rack before its tiles go back, as the live game does.
std::string checkRacks(const std::vector<Move>& moves, const std::vector<Square>& drawn, int seats) {
    std::vector<int> bag(256);
    for (int s = 0; s < 256; ++s)
        bag[s] = static_cast<int>(Rules::frequency(static_cast<Square>(s)));
    int left = fullBagSize();
    size_t next = 0;
    std::string problem;
    auto refill = [&](std::string& rack) {
        while (static_cast<int>(rack.size()) < Rules::maxRackTiles() && left > 0) {
            if (next == drawn.size()) {
                problem = "the drawn tiles have run out";
                return false;
            }
            Square c = drawn[next++];
            if (bag[c] == 0) {
                problem = "drawn tile " + Utils::intToString(static_cast<int>(next)) + " " +
                          quoted(std::string(1, static_cast<char>(c))) + " is no longer in the bag";
                return false;
            }
            --bag[c];
            --left;
            rack += static_cast<char>(c);
        }
        return true;
    };
    std::vector<std::string> racks(static_cast<size_t>(seats));
    for (std::string& rack : racks)
        if (!refill(rack)) return "the deal: " + problem;
    int passes = 0;
    for (size_t t = 0; t < moves.size(); ++t) {
        const Move& move = moves[t];
        std::string& rack = racks[t % racks.size()];
        if (t > 0) {
            // The end test the turn cycle makes after every turn, on the turn before.
            const std::string& previous = racks[(t - 1) % racks.size()];
            if ((left == 0 && previous.empty()) || (left < Rules::maxRackTiles() && passes == seats) ||
                passes == 3 * seats)
                return "turn " + Utils::intToString(static_cast<int>(t) + 1) + " follows the end of the game";
        }
        passes = isExchange(move) || isPass(move) ? passes + 1 : 0;
        if (isPass(move)) continue;
        std::string where = "turn " + Utils::intToString(static_cast<int>(t) + 1) + ": seat " +
                            Utils::intToString(static_cast<int>(t % racks.size()) + 1) + " ";
        bool exchange = isExchange(move);
        for (const Put& put : move)
            if (!takeFromRack(rack, put, exchange))
                return where + "has no " +
                       (!exchange && put.joker ? "blank" : quoted(std::string(1, put.tile()))) +
                       (exchange ? " to give back" : " to lay");
        if (!refill(rack)) return where + "refills its rack, but " + problem;
        if (exchange) {
            for (const Put& put : move)
                ++bag[static_cast<Square>(std::toupper(put.tile()))];
            left += static_cast<int>(move.size());
        }
    }
    if (next < drawn.size())
        return "the racks took " + Utils::intToString(static_cast<int>(next)) + " of the " +
               Utils::intToString(static_cast<int>(drawn.size())) + " drawn tiles";
    return {};
}

} // namespace

SavingGame::Verdict SavingGame::checkSavedGame() {
    if (!hasSavedGame()) return {false, "no saved game"};
    std::string dictionary = getDictionnaryFile();
    std::string layout = getLayoutStyleFile();
    if (tableIndex(DICTIONNARY_FILES, dictionary.c_str()) < 0)
        return {false, "unknown lexicon " + quoted(dictionary)};
    if (tableIndex(BOARD_STYLE_FILES, layout.c_str()) < 0)
        return {false, "unknown board layout " + quoted(layout)};

    RulesSnapshot keep;
    std::string unreadable;
    if (!Rules::loadAssets(dictionary, layout, &unreadable)) return {false, unreadable};

    engine::SettingsStore& s = store();
    int seats = 0;
    std::string problem = checkPlayers(s.getString(KEY_PLAYERS), dictionary, seats);
    std::vector<std::string> kinds;
    std::map<Square, int> returned;
    if (problem.empty()) problem = checkMoves(s.getString(KEY_MOVES), kinds, returned);
    if (problem.empty()) problem = checkScores(s.getString(KEY_SCORES), kinds);
    if (problem.empty()) problem = checkLetters(s.getString(KEY_LETTERS_DRAWED), seats, returned);
    if (problem.empty()) problem = checkRacks(getMoves(), getLettersDrawed(), seats);
    return {problem.empty(), problem};
}
