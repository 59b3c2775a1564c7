#include "TurnCycle.h"
#include "BagModel.h"
#include "BoardModel.h"
#include "Bot.h"
#include "GameRecord.h"
#include "Rules.h"
#include "ScriptedPlayer.h"
#include "StatisticsManager.h"
#include "TestLexicon.h"
#include "TestRules.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>

namespace {

// A bag whose tiles a test can set and read.
struct OpenBag : BagModel {
    using BagModel::letters;
};

// A computer player seated as a person: its placements come through getMove as a
// person's would, so a whole game can mix both kinds of seat.
struct BotAsPerson : Bot {
    BotAsPerson(const std::string& name, const std::string& lexicon, std::string type)
        : Bot(name, lexicon, 4), type(std::move(type)) {}
    std::string type;
    std::string getType() override { return type; }
    int getBotLevel() override { return -1; }
};

struct Counting : TurnListener {
    int ended = 0, started = 0, handOvers = 0, overs = 0, played = 0;
    std::vector<Player*> ranking;
    void turnEnded(Player&) override { ++ended; }
    void turnStarted(Player&) override { ++started; }
    void handOverNeeded(Player&) override { ++handOvers; }
    void turnPlayed(Player&, const Move&, int) override { ++played; }
    void gameOver(const std::vector<Player*>& r) override {
        ++overs;
        ranking = r;
    }
};

// Everything a turn leaves behind.
struct State {
    std::vector<std::string> racks;
    std::vector<Square> bag; // sorted
    std::vector<Square> board;
    std::vector<bool> blanks;
    std::vector<std::vector<int>> histories, cumuls;
    std::vector<int> scores;
    int passes = 0;
    bool operator==(const State&) const = default;
};

State stateOf(const TurnCycle& cycle, const OpenBag& bag, const BoardModel& board) {
    State s;
    for (Player* p : cycle.players()) {
        std::string rack = p->letters;
        std::sort(rack.begin(), rack.end());
        s.racks.push_back(rack);
        s.histories.push_back(p->history);
        s.cumuls.push_back(p->cumulHistory);
        s.scores.push_back(p->score);
    }
    s.bag = bag.letters;
    std::sort(s.bag.begin(), s.bag.end());
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        s.board.push_back(board.at(p));
        s.blanks.push_back(board.isJoker(p));
    }
    s.passes = cycle.consecutivePasses();
    return s;
}

int rackPoints(const std::string& rack) {
    int sum = 0;
    for (char c : rack)
        sum += static_cast<int>(Rules::score(static_cast<Square>(c)));
    return sum;
}

// The small tile set on the classic board (read before the assets move).
struct TurnCycleGames : TempAssets {
    void SetUp() override {
        loadShippedRules("us_owl2", "classic");
        std::istringstream bag(smallBag);
        Rules::readRules(bag);
        TempAssets::SetUp();
    }
};

} // namespace

// Whole games of a main person, a bot and a second person (both people played by
// a computer player's search), with passes and exchanges: one record entry per
// turn, a hand-over before every person's turn, an end by one of the three
// conditions with the final adjustments, and a replay of the record that goes
// through the same states turn by turn and records the same game again.
TEST_F(TurnCycleGames, WholeGamesEndByTheRulesAndReplayTurnByTurn) {
    writeLexicon("random.trie", randomLexicon(5));

    for (long seed : {1L, 2L, 3L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        srand48(seed);
        BotAsPerson ann("Ann", "random.trie", "MainHumanPlayer");
        Bot karl("Karl", "random.trie", 3);
        BotAsPerson bea("Bea", "random.trie", "HumanPlayer");
        GameRecord record;
        LiveGameRecord live(record);
        BoardModel board;
        OpenBag bag;
        Counting heard;
        TurnCycle cycle({&ann, &karl, &bea}, board, bag, record, &heard);
        EXPECT_FALSE(cycle.onlyMainHuman());

        cycle.deal();
        EXPECT_EQ(record.lettersDrawed.size(), 21u);
        std::vector<State> states = {stateOf(cycle, bag, board)};
        TurnCycle::Next next = cycle.nextPlayersTurn();
        int exchanges = 0, passes = 0, personTurns = 0;
        while (next != TurnCycle::Next::GameOver) {
            const int t = static_cast<int>(record.moves.size());
            Player& mover = cycle.currentPlayer();
            if (next == TurnCycle::Next::Computer) {
                EXPECT_EQ(&mover, &karl);
                cycle.playCurrentPlayersTurn();
            } else {
                EXPECT_EQ(next, TurnCycle::Next::HandOver);
                EXPECT_NE(&mover, &karl);
                ++personTurns;
                if (t % 7 == 2 && bag.nbTilesLeft() >= Rules::maxRackTiles()) {
                    std::vector<Put> give = {
                        Put(EXCHANGE_POS, static_cast<Square>(std::tolower(mover.letters[0]))),
                        Put(EXCHANGE_POS, static_cast<Square>(std::tolower(mover.letters[1])))};
                    ASSERT_TRUE(cycle.exchangePlayerTurn(give));
                    ++exchanges;
                } else if (t % 7 == 5 || cycle.playCurrentPlayersTurn() == TurnCycle::Turn::Refused) {
                    cycle.passPlayerTurn();
                    ++passes;
                }
            }
            ASSERT_EQ(record.moves.size(), static_cast<size_t>(t + 1)) << "one record entry per turn";
            states.push_back(stateOf(cycle, bag, board));
            next = cycle.nextPlayersTurn();
        }
        EXPECT_GT(record.moves.size(), 20u);
        EXPECT_GT(exchanges, 0);
        EXPECT_GT(passes, 0);
        EXPECT_EQ(heard.handOvers, personTurns);
        EXPECT_EQ(heard.overs, 1);
        EXPECT_EQ(heard.ended, static_cast<int>(record.moves.size()) + 1);
        EXPECT_EQ(record.scores.size(), record.moves.size());

        // The end: one of the three conditions, on the state after the last turn.
        const State& last = states.back();
        const std::string& lastRack = last.racks[(record.moves.size() - 1) % 3];
        const bool wentOut = bag.empty() && lastRack.empty();
        EXPECT_TRUE(wentOut || (bag.nbTilesLeft() < Rules::maxRackTiles() && last.passes == 3) ||
                    last.passes == 9);
        int charged = 0;
        for (Player* seat : cycle.players())
            charged += rackPoints(seat->letters);
        for (size_t i = 0; i < 3; ++i) {
            Player& seat = *cycle.players()[i];
            const bool finisher = wentOut && i == static_cast<size_t>(cycle.currentIndex());
            EXPECT_EQ(seat.score, last.scores[i] - rackPoints(seat.letters) + (finisher ? charged : 0)) << i;
            EXPECT_EQ(seat.history.size(), last.histories[i].size() + !seat.letters.empty() + finisher) << i;
            EXPECT_EQ(seat.cumulHistory.back(), seat.score);
        }
        EXPECT_EQ(heard.ranking, cycle.getEndGameRank());

        // The replay: other seats, another generator state, the saved queues.
        srand48(seed + 100);
        BotAsPerson ann2("Ann", "random.trie", "MainHumanPlayer");
        Bot karl2("Karl", "random.trie", 3);
        BotAsPerson bea2("Bea", "random.trie", "HumanPlayer");
        GameRecord replay;
        replay.restoring = true;
        replay.replayMoves = record.moves;
        replay.replayLettersDrawed = record.lettersDrawed;
        replay.replayScores = record.scores;
        LiveGameRecord replaying(replay);
        BoardModel board2;
        OpenBag bag2;
        TurnCycle again({&ann2, &karl2, &bea2}, board2, bag2, replay);
        again.deal();
        ASSERT_EQ(stateOf(again, bag2, board2), states[0]);
        size_t turn = 0;
        for (next = again.nextPlayersTurn(); next == TurnCycle::Next::Replay;
             next = again.nextPlayersTurn()) {
            again.playCurrentPlayersTurn();
            ASSERT_LT(++turn, states.size());
            ASSERT_EQ(stateOf(again, bag2, board2), states[turn]) << "turn " << turn;
        }
        EXPECT_EQ(next, TurnCycle::Next::GameOver);
        EXPECT_EQ(turn, record.moves.size());
        EXPECT_FALSE(replay.restoring);
        EXPECT_EQ(replay.moves, record.moves);
        EXPECT_EQ(replay.lettersDrawed, record.lettersDrawed);
        EXPECT_EQ(replay.scores, record.scores);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(again.players()[i]->history, cycle.players()[i]->history);
    }
}

namespace {

// Scripted seats on a bag holding exactly `tiles` and the racks as given (dealt
// by hand); the first seat is to play.
struct Table {
    std::vector<std::unique_ptr<ScriptedPlayer>> seats;
    GameRecord record;
    LiveGameRecord live{record};
    BoardModel board;
    OpenBag bag;
    Counting heard;
    std::unique_ptr<TurnCycle> cycle;

    Table(const std::vector<std::string>& types, const std::vector<std::string>& racks,
          const std::string& tiles) {
        std::vector<Player*> players;
        for (size_t i = 0; i < types.size(); ++i) {
            seats.push_back(std::make_unique<ScriptedPlayer>(SavedPlayerStruct{
                types[i], types[i] == "Bot" ? 2 : -1, "S" + std::to_string(i), "us_owl2.trie"}));
            seats.back()->letters = racks[i];
            players.push_back(seats.back().get());
        }
        bag.letters.assign(tiles.begin(), tiles.end());
        cycle = std::make_unique<TurnCycle>(players, board, bag, record, &heard, true);
        cycle->nextPlayersTurn();
    }
    int seatOf(const Player* p) const {
        for (size_t i = 0; i < seats.size(); ++i)
            if (seats[i].get() == p) return static_cast<int>(i);
        return -1;
    }
};

// The English set on the classic board, and a fresh store for the statistics.
struct EndOfGame : FreshStore {
    void SetUp() override {
        FreshStore::SetUp();
        loadShippedRules("us_owl2", "classic");
    }
};

// A turn as the table writes it: "-" a pass, "x<tiles>" an exchange, else a
// placement "<letters>@<first square>" across, scoring `moveScore` of its seat.
void playScripted(TurnCycle& cycle, const std::string& turn) {
    if (turn == "-") {
        cycle.passPlayerTurn();
        return;
    }
    if (turn[0] == 'x') {
        std::vector<Put> tiles;
        for (char c : turn.substr(1))
            tiles.push_back(Put(EXCHANGE_POS, static_cast<Square>(c)));
        ASSERT_TRUE(cycle.exchangePlayerTurn(tiles));
        return;
    }
    const size_t atSign = turn.find('@');
    Pos first = std::stoi(turn.substr(atSign + 1));
    Move move;
    for (size_t k = 0; k < atSign; ++k)
        move.push_back(Put(first + static_cast<Pos>(k), static_cast<Square>(turn[k])));
    ASSERT_EQ(cycle.playMove(move), TurnCycle::Turn::Placed);
}

} // namespace

TEST_F(EndOfGame, TheEndOfTheGameItsAdjustmentsAndTheRanking) {
    struct Case {
        const char* name;
        std::vector<std::string> types;
        std::vector<std::string> racks;
        std::string bag;
        std::vector<int> moveScores;
        std::vector<std::string> turns; // the game is over after the last one, not before
        std::vector<int> finalScores;
        std::vector<int> ranking; // seat indices
        int bestScore, totalScore, won;
    };
    const std::string fullBag(90, 'E');
    const Case cases[] = {
        // Q Z = 20 goes to the finisher.
        {"going out with the bag empty",
         {"MainHumanPlayer", "Bot"},
         {"CAT", "QZ"},
         "",
         {9, 0},
         {"CAT@112"},
         {9 + 20, -20},
         {0, 1},
         29,
         29,
         1},
        {"two passes with fewer tiles than a rack",
         {"Bot", "MainHumanPlayer"},
         {"QA", "ZE"},
         "EEE",
         {0, 0},
         {"-", "-"},
         {-11, -11},
         {0, 1},
         0,
         -11,
         0},
        {"six passes or exchanges with a full bag",
         {"Bot", "Bot"},
         {"Q", "K"},
         fullBag,
         {0, 0},
         {"-", "xk", "-", "-", "-", "-"},
         {-10, -7},
         {1, 0},
         0,
         0,
         0},
        {"a tie goes to the earlier seat",
         {"Bot", "MainHumanPlayer"},
         {"A", "E"},
         "EE",
         {0, 0},
         {"-", "-"},
         {-1, -1},
         {0, 1},
         0,
         -1,
         0},
        {"the main person second keeps best and total, not the win",
         {"MainHumanPlayer", "Bot", "Bot"},
         {"AB", "K", "CAT"},
         "",
         {0, 0, 12},
         {"-", "-", "CAT@112"},
         {-4, -5, 12 + 9},
         {2, 0, 1},
         0,
         -4,
         0},
        {"a rack of blanks only costs nothing",
         {"Bot", "MainHumanPlayer"},
         {"**", "AT"},
         "",
         {0, 7},
         {"-", "AT@112"},
         {0, 7},
         {1, 0},
         7,
         7,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Table table(c.types, c.racks, c.bag);
        for (size_t i = 0; i < table.seats.size(); ++i)
            table.seats[i]->moveScore = c.moveScores[i];
        for (size_t t = 0; t < c.turns.size(); ++t) {
            playScripted(*table.cycle, c.turns[t]);
            const bool last = t + 1 == c.turns.size();
            EXPECT_EQ(table.cycle->nextPlayersTurn() == TurnCycle::Next::GameOver, last) << "turn " << t;
        }
        std::vector<int> scores, ranking;
        for (auto& seat : table.seats) {
            scores.push_back(seat->score);
            EXPECT_EQ(seat->cumulHistory.back(), seat->score);
        }
        for (Player* p : table.heard.ranking)
            ranking.push_back(table.seatOf(p));
        EXPECT_EQ(scores, c.finalScores);
        EXPECT_EQ(ranking, c.ranking);
        // The adjustments are no turns: the record keeps one score per turn.
        EXPECT_EQ(table.record.scores.size(), c.turns.size());
        EXPECT_EQ(StatisticsManager::getBestScore(), c.bestScore);
        EXPECT_EQ(StatisticsManager::getTotalScore(), c.totalScore);
        EXPECT_EQ(StatisticsManager::getNbGamesWon(), c.won);
    }
}

// The tiles given up leave the rack, the rack is refilled, and only then they go
// back: with seven tiles in the bag, the K given back cannot be drawn again.
TEST_F(EndOfGame, AnExchangeRefillsBeforeTheTilesGoBack) {
    Table table({"MainHumanPlayer", "Bot"}, {"KAAAAAA", "Q"}, "EEEEEEE");
    TurnCycle& cycle = *table.cycle;
    // Refused, with nothing recorded: no tile, a tile not on the rack, too many tiles.
    EXPECT_FALSE(cycle.exchangePlayerTurn({}));
    EXPECT_FALSE(cycle.exchangePlayerTurn({Put(EXCHANGE_POS, 'z')}));
    EXPECT_FALSE(cycle.exchangePlayerTurn({Put(EXCHANGE_POS, 'k'), Put(EXCHANGE_POS, 'k')}));
    EXPECT_TRUE(table.record.moves.empty());

    std::vector<Put> all = {Put(EXCHANGE_POS, 'K')};
    all.insert(all.end(), 6, Put(EXCHANGE_POS, 'a'));
    ASSERT_TRUE(cycle.exchangePlayerTurn(all));
    EXPECT_EQ(table.seats[0]->letters, "EEEEEEE");
    EXPECT_EQ(table.bag.letters, (std::vector<Square>{'K', 'A', 'A', 'A', 'A', 'A', 'A'}));
    all[0] = Put(EXCHANGE_POS, 'k'); // recorded as the rack shows it
    EXPECT_EQ(table.record.moves, std::vector<Move>{all});
    EXPECT_EQ(table.record.scores, std::vector<int>{0});
    EXPECT_EQ(cycle.consecutivePasses(), 1);

    // With less than a full rack in the bag no exchange is allowed.
    Table shortBag({"MainHumanPlayer", "Bot"}, {"KA", "Q"}, "EEEEEE");
    EXPECT_FALSE(shortBag.cycle->exchangePlayerTurn({Put(EXCHANGE_POS, 'k')}));
    EXPECT_EQ(shortBag.seats[0]->letters, "KA");
}

// A person's placement is refused when getMove gives nothing (the turn stays and
// nothing is recorded); a live placement of the main person counts in the
// statistics, a replayed one does not.
TEST_F(EndOfGame, APersonsTurnAndTheStatisticsOfTheirMoves) {
    Table table({"MainHumanPlayer", "Bot"}, {"CATSTEP", "Q"}, std::string(20, 'E'));
    ScriptedPlayer& ann = *table.seats[0];
    EXPECT_EQ(table.cycle->playCurrentPlayersTurn(), TurnCycle::Turn::Refused);
    EXPECT_TRUE(table.record.moves.empty());
    EXPECT_EQ(&table.cycle->currentPlayer(), &ann);
    ann.script.push_back({Put(112, 'C'), Put(113, 'A'), Put(114, 'T'), Put(115, 'S'), Put(116, 'T'),
                          Put(117, 'E'), Put(118, 'P')});
    ann.moveScore = 80;
    EXPECT_EQ(table.cycle->playCurrentPlayersTurn(), TurnCycle::Turn::Placed);
    EXPECT_EQ(ann.letters, "EEEEEEE");
    EXPECT_EQ(StatisticsManager::getNbFullrackDone(), 1);
    EXPECT_EQ(StatisticsManager::getBestMove(), 80);
    EXPECT_EQ(StatisticsManager::getTilesPlayed(), 7);
    EXPECT_EQ(table.board.at(118), 'P');
    // The bot has no move: a pass.
    EXPECT_EQ(table.cycle->nextPlayersTurn(), TurnCycle::Next::Computer);
    EXPECT_EQ(table.cycle->playCurrentPlayersTurn(), TurnCycle::Turn::Passed);
    EXPECT_EQ(table.cycle->nextPlayersTurn(), TurnCycle::Next::Person);

    // The same game replayed: the same board, no statistic touched.
    GameRecord replay;
    replay.restoring = true;
    replay.replayMoves = table.record.moves;
    replay.replayLettersDrawed = {'C', 'A', 'T', 'S', 'T', 'E', 'P', 'Q', 'E', 'E', 'E', 'E', 'E', 'E', 'E'};
    replay.replayScores = table.record.scores;
    LiveGameRecord replaying(replay);
    ScriptedPlayer ann2({"MainHumanPlayer", -1, "Ann", "us_owl2.trie"}),
        bot2({"Bot", 2, "Bot", "us_owl2.trie"});
    BoardModel board;
    BagModel bag;
    TurnCycle again({&ann2, &bot2}, board, bag, replay, nullptr, true);
    again.deal();
    EXPECT_EQ(again.playOn(), TurnCycle::Next::Person);
    EXPECT_EQ(board.at(118), 'P');
    EXPECT_EQ(ann2.score, 80);
    EXPECT_EQ(StatisticsManager::getNbFullrackDone(), 1);
    EXPECT_EQ(StatisticsManager::getTilesPlayed(), 7);

    // A computer's live placement, a full rack at that, counts in nobody's statistics.
    Table computer({"Bot", "MainHumanPlayer"}, {"CATSTEP", "Q"}, std::string(20, 'E'));
    computer.seats[0]->script.push_back(table.record.moves.front());
    computer.seats[0]->moveScore = 95;
    EXPECT_EQ(computer.cycle->playCurrentPlayersTurn(), TurnCycle::Turn::Placed);
    EXPECT_EQ(computer.seats[0]->score, 95);
    EXPECT_EQ(StatisticsManager::getNbFullrackDone(), 1);
    EXPECT_EQ(StatisticsManager::getBestMove(), 80);
    EXPECT_EQ(StatisticsManager::getTilesPlayed(), 7);
}
