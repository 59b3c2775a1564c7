// The rules of play of one game, with no screen: the seats in order, the deal,
// the three kinds of turn (a placement, a pass, an exchange) with the refill,
// the count of passes, the end test, the final adjustments, the ranking and what
// the main person's statistics get. Whoever plays a game asks it: the game
// screen (which only shows what it decided), the match between bots, the
// saved-game check, the benchmarks and the tests.
//
// The game is recorded in the live GameRecord (GameRecord::getInstance(), which
// must be the record given here): the cycle appends every turn to `moves`, the
// seats append their draws and turn scores. While the record is `restoring`, the
// same steps replay a saved game: each turn is the front of `replayMoves`, each
// draw and each score the front of its queue, and no seat is asked for a move.
#pragma once

#include "GameTypes.h"

#include <cstddef>
#include <vector>

class BagModel;
class BoardModel;
class GameRecord;
class Player;

// What the cycle tells its owner, each call made once the model holds the change.
class TurnListener {
  public:
    virtual ~TurnListener() = default;
    // deal() and every placement or exchange, after the seat's rack was refilled: redraw that rack.
    virtual void rackChanged(Player& /*seat*/) {}
    // After a turn was recorded (board, racks, bag, scores and record up to date): `move` as recorded
    // (empty for a pass, EXCHANGE_POS tiles for an exchange) and its score; refresh the score table.
    virtual void turnPlayed(Player& /*seat*/, const Move& /*move*/, int /*score*/) {}
    // First step of nextPlayersTurn, before the end test: the record is whole up to here, the deal
    // included (the game screen saves the deal here and each turn at turnPlayed).
    virtual void turnEnded(Player& /*justPlayed*/) {}
    // nextPlayersTurn handed the turn to `seat` (not called at the end of the game).
    virtual void turnStarted(Player& /*seat*/) {}
    // `seat` is a person who shares the device with other people: hide the racks until they take it.
    virtual void handOverNeeded(Player& /*seat*/) {}
    // The game is over: scores and histories hold the final adjustments; `ranking` is first to last.
    virtual void gameOver(const std::vector<Player*>& /*ranking*/) {}
};

class TurnCycle {
  public:
    // What a turn came to.
    enum class Turn { Placed, Passed, Exchanged, Refused };
    // Who plays next, as nextPlayersTurn found it.
    enum class Next {
        Computer, // a bot's live turn: call playCurrentPlayersTurn (the screen first shows the last move)
        Replay,   // a saved turn to replay: call playCurrentPlayersTurn at once
        Person,   // a person plays: wait for their placement, pass or exchange
        HandOver, // as Person, after the device was handed over (handOverNeeded was called)
        GameOver  // nobody: the game is over (gameOver was called)
    };

    // `seats` in play order (2 to 5; the cycle does not own them); `board`, `bag` and `record` are the
    // game's (the screen passes its Board, Bag and itself). `keepStatistics`: record the main person's
    // lifetime statistics (the live game screen only): a live placement's full rack, score and tiles
    // here, so HumanPlayer::getMove records none; the final score and the win at the end; nothing for
    // a replayed turn.
    TurnCycle(std::vector<Player*> seats, BoardModel& board, BagModel& bag, GameRecord& record,
              TurnListener* listener = nullptr, bool keepStatistics = false);

    // Set-up calls it once: fills every rack seat by seat (the saved draws while restoring). The last
    // seat is then the current one, so the first nextPlayersTurn hands the turn to the first seat.
    void deal();

    // The owner calls it when the current seat is to play: the front of replayMoves while restoring,
    // else the seat's getMove(). An empty move is a pass for a bot or a replay, and Refused (nothing
    // recorded, the turn stays) for a person whose tiles getMove rejected. Then call nextPlayersTurn.
    Turn playCurrentPlayersTurn();
    // As playCurrentPlayersTurn with a move the caller already got from the current seat (or a script):
    // a placement (scored by the seat's getScoreMove, or the saved score), a pass or an exchange.
    Turn playMove(const Move& move);
    // A person's confirmed pass, a bot without a move, a replayed pass: +1 pass, scores 0.
    void passPlayerTurn();
    // A person's confirmed exchange of `tiles` (EXCHANGE_POS, the rack's tile values): they leave the
    // rack, the rack is refilled, and only then they go back into the bag; +1 pass, scores 0. False and
    // nothing done when a tile is not on the rack or, live, the bag holds less than a full rack.
    bool exchangePlayerTurn(const std::vector<Put>& tiles);
    // The owner calls it after every recorded turn (at once, or after showing a bot's move) and once after
    // deal(): turnEnded (save), the end of the replay, the end test (then the final adjustments, the
    // ranking, the statistics and gameOver), else the turn passes to the next seat.
    Next nextPlayersTurn();
    // For owners with nobody to watch (match, check, tests): after deal() or a recorded turn, plays every
    // turn that needs no person with no pause, and returns what stopped it (Person, HandOver, GameOver).
    Next playOn();

    // The end test the turn cycle makes after every turn, in this order: the bag is empty and the seat
    // that just played has no tile left; the bag holds less than a full rack and every seat has passed
    // or exchanged since the last placement; three times as many passes or exchanges as seats.
    bool isEndGame() const;
    // The final adjustments, written straight to the seats' scores and histories (not to the record):
    // every seat with tiles loses their points; the seat that just played, if it has none, gains the sum.
    // nextPlayersTurn makes them once at the end; nobody else calls it.
    void updateEndGameScore();
    // The seats from first to last by final score; equal scores keep their seat order.
    std::vector<Player*> getEndGameRank() const;

    const std::vector<Player*>& players() const { return seats; }
    Player& currentPlayer() const { return *seats[current]; }
    int currentIndex() const { return static_cast<int>(current); }
    // Passes and exchanges since the last placement, live or replayed alike.
    int consecutivePasses() const { return passes; }
    // No two people share the device: every person seat is the main person.
    bool onlyMainHuman() const { return mainHumanOnly; }
    bool over() const { return finished; }
    // A game that allows hints counts in no best-score or best-move statistic (games,
    // wins, totals, tiles and full racks as usual). On unless set off before the first turn.
    void setCountBests(bool on) { countBests = on; }

  private:
    void recordPassOrExchange(const Move& move);
    void recordMainPersonMove(Player& seat, const Move& move);
    void finish();

    std::vector<Player*> seats;
    BoardModel& board;
    BagModel& bag;
    GameRecord& record;
    TurnListener* listener;
    TurnListener silent;
    bool keepStatistics;
    bool countBests = true;
    std::size_t current = 0;
    int passes = 0;
    bool mainHumanOnly = true;
    bool finished = false;
    bool lastTurnLive = false; // the turn before the end test was played live, not replayed
};
