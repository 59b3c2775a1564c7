// The check before a replay: whether the stored game is one that saveGame could
// have written and that the replay can consume. The readers keep their lenient
// splitting, so the text checks work on the stored text itself ("12x" reads as
// 12 and an unclosed record still reads, but neither can come from saveGame);
// then the saved turns are played through the turn cycle exactly as the resumed
// game will replay them, each turn first tested for what would stop the replay.
#include "SavingGame.h"

#include "BagModel.h"
#include "BoardModel.h"
#include "Constants.h"
#include "GameRecord.h"
#include "MoveCheck.h"
#include "NumberText.h"
#include "RandomState.h"
#include "Rules.h"
#include "SavedGameKeys.h"
#include "ScriptedPlayer.h"
#include "SeatList.h"
#include "TextRecords.h"
#include "TurnCycle.h"

#include "engine/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

using namespace saved_game_keys;

namespace {

// Puts the rule tables back as they were before the check read the saved game's files.
struct KeepRules {
    Rules::Tables kept = Rules::snapshot();
    ~KeepRules() { Rules::restore(kept); }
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
    if (std::string problem = seatListProblem(text); !problem.empty()) return problem;
    std::vector<std::string> records = splitPieces(text, ';');
    seats = static_cast<int>(records.size());
    for (int i = 0; i < seats; ++i) {
        const std::string dictionary = splitPieces(records[i], ',')[3];
        // The seat's lexicon is the file its player opened: the game's, by name or by path.
        std::string expected = dictionaryFile + ".trie";
        bool sameFile =
            dictionary == expected || (dictionary.size() > expected.size() &&
                                       dictionary.compare(dictionary.size() - expected.size() - 1,
                                                          std::string::npos, "/" + expected) == 0);
        if (!sameFile)
            return "seat " + Utils::intToString(i + 1) + ": lexicon " + quoted(dictionary) +
                   " is not the game's " + quoted(dictionaryFile + ".trie");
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
    std::string::size_type p = exchange ? rack.find(static_cast<char>(std::toupper(put.tile())))
                                        : Player::tileToLose(rack, put.tile(), put.joker);
    if (p == std::string::npos) return false;
    rack.erase(p, 1);
    return true;
}

// The bag as the replay empties it, with the count of each tile it still holds.
struct CountedBag : BagModel {
    int count(Square c) const { return static_cast<int>(std::count(letters.begin(), letters.end(), c)); }
};

// Whether the next `n` saved draws are tiles the bag still holds: the replay's
// draw would otherwise hand out a tile that is not there, or a random one.
std::string drawable(const GameRecord& record, const CountedBag& bag, int n) {
    std::map<Square, int> taken;
    for (int k = 0; k < n; ++k) {
        if (static_cast<size_t>(k) == record.replayLettersDrawed.size())
            return "the drawn tiles have run out";
        const Square c = record.replayLettersDrawed[k];
        if (++taken[c] > bag.count(c)) {
            const size_t index = record.lettersDrawed.size() + static_cast<size_t>(k) + 1;
            return "drawn tile " + Utils::intToString(static_cast<int>(index)) + " " +
                   quoted(std::string(1, static_cast<char>(c))) + " is no longer in the bag";
        }
    }
    return {};
}

// The draws a rack of `kept` tiles makes to refill from `bag`.
int refillDraws(int kept, const BagModel& bag) {
    return std::min(Rules::maxRackTiles() - kept, bag.nbTilesLeft());
}

// A saved placement as the rules judge it on the board before it: where its tiles
// lie (one line, no gap, the star first, linked to the old tiles) and what it
// scores. The words are not looked up: loading a lexicon copies it into the
// writable directory and ends the process when it cannot, which a check that
// runs before every resume, even from a read-only store, must never do.
std::string judgePlacement(const BoardModel& board, const Move& move, int savedScore) {
    MoveCheck check(board, move, nullptr);
    if (check.check() != MoveCheck::Failure::None)
        return std::string("a placement the rules refuse (") + check.logLine() + ")";
    if (check.score() != savedScore)
        return "a placement saved with the score " + Utils::intToString(savedScore) + ", the rules give " +
               Utils::intToString(check.score());
    return {};
}

// Replays the saved turns through the turn cycle, seat after seat. Before each
// turn: every tile laid or given back must be on its mover's rack (the rack's
// assertion would stop the replay otherwise), the refill's draws must be in the
// bag, and the game must not be over, where the replay would stop with turns
// still queued. Afterwards every saved draw must have been used.
std::string replayThroughTheTurnCycle(const std::vector<SavedPlayerStruct>& savedSeats) {
    GameRecord record;
    record.restoring = true;
    record.replayMoves = SavingGame::getMoves();
    record.replayLettersDrawed = SavingGame::getLettersDrawed();
    record.replayScores = SavingGame::getScores();
    const size_t drawnTiles = record.replayLettersDrawed.size();
    LiveGameRecord live(record);
    std::vector<std::unique_ptr<ScriptedPlayer>> seats;
    std::vector<Player*> players;
    for (const SavedPlayerStruct& seat : savedSeats) {
        seats.push_back(std::make_unique<ScriptedPlayer>(seat));
        players.push_back(seats.back().get());
    }
    BoardModel board;
    CountedBag bag;
    TurnCycle cycle(players, board, bag, record);

    const int seatCount = static_cast<int>(players.size());
    const int dealt = std::min(bag.nbTilesLeft(), seatCount * Rules::maxRackTiles());
    if (std::string problem = drawable(record, bag, dealt); !problem.empty()) return "the deal: " + problem;
    cycle.deal();
    TurnCycle::Next next = cycle.nextPlayersTurn();
    for (int t = 1; record.restoring; ++t) {
        const std::string turn = "turn " + Utils::intToString(t);
        if (next == TurnCycle::Next::GameOver) return turn + " follows the end of the game";
        const Move& move = record.replayMoves.front();
        std::string where = turn + ": seat " + Utils::intToString(cycle.currentIndex() + 1) + " ";
        std::string rack = cycle.currentPlayer().letters;
        const bool exchange = isExchange(move);
        for (const Put& put : move)
            if (!takeFromRack(rack, put, exchange))
                return where + "has no " +
                       (!exchange && put.joker ? "blank" : quoted(std::string(1, put.tile()))) +
                       (exchange ? " to give back" : " to lay");
        if (!isPass(move) && !exchange) {
            if (std::string problem = judgePlacement(board, move, record.replayScores.front());
                !problem.empty())
                return turn + ": " + problem;
        }
        if (!isPass(move)) {
            const int draws = refillDraws(static_cast<int>(rack.size()), bag);
            if (std::string problem = drawable(record, bag, draws); !problem.empty())
                return where + "refills its rack, but " + problem;
        }
        cycle.playCurrentPlayersTurn();
        next = cycle.nextPlayersTurn();
    }
    if (!record.replayLettersDrawed.empty())
        return "the racks took " + Utils::intToString(static_cast<int>(record.lettersDrawed.size())) +
               " of the " + Utils::intToString(static_cast<int>(drawnTiles)) + " drawn tiles";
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

    KeepRules keep;
    // The replay below draws through the bag: the game's own generator must not move.
    KeepRandomState keepGenerator;
    std::string unreadable;
    if (!Rules::loadAssets(dictionary, layout, &unreadable)) return {false, unreadable};

    engine::SettingsStore& s = engine::SettingsStore::shared();
    int seats = 0;
    std::string problem = checkPlayers(s.getString(KEY_PLAYERS), dictionary, seats);
    std::vector<std::string> kinds;
    std::map<Square, int> returned;
    if (problem.empty()) problem = checkMoves(s.getString(KEY_MOVES), kinds, returned);
    if (problem.empty()) problem = checkScores(s.getString(KEY_SCORES), kinds);
    if (problem.empty()) problem = checkLetters(s.getString(KEY_LETTERS_DRAWED), seats, returned);
    if (problem.empty() && hasRandomState() && !getRandomState())
        problem = "the generator state " + quoted(s.getString(KEY_RANDOM_STATE)) + " is not three numbers";
    if (problem.empty()) problem = replayThroughTheTurnCycle(getPlayers());
    return {problem.empty(), problem};
}
