#include "TurnCycle.h"
#include "BagModel.h"
#include "BoardModel.h"
#include "Bot.h"
#include "GameRecord.h"
#include "Rules.h"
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

// A seat playing a script: each getMove is the next scripted move, scored `moveScore`.
struct ScriptedSeat : Player {
    ScriptedSeat(std::string name, std::string type) : Player(std::move(name)), type(std::move(type)) {}
    std::string type;
    std::deque<Move> script;
    int moveScore = 0;
    std::string getType() override { return type; }
    void apply(const Move&) override {}
    Move getMove() override {
        if (script.empty()) return {};
        Move m = script.front();
        script.pop_front();
        return m;
    }
    int getScoreMove() override { return moveScore; }
    int getBotLevel() override { return type == "Bot" ? 2 : -1; }
    std::string getDictName() override { return "us_owl2.trie"; }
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
