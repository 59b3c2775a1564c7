// A game between computer players with nobody watching: the turn cycle of the
// real game over a board, a bag and a record of its own. The benchmarks and the
// tests use it to reach real positions from a seed.
#pragma once

#include "BagModel.h"
#include "BoardModel.h"
#include "Bot.h"
#include "GameRecord.h"
#include "TurnCycle.h"

#include <vector>

class BotMatch {
  public:
    // Deals every rack from a full bag, seat by seat; the first seat plays first.
    explicit BotMatch(std::vector<Bot*> seats);

    bool over() const { return cycle.over(); }
    Bot& mover() { return *seats[cycle.currentIndex()]; }
    const BoardModel& board() const { return sharedBoard; }
    const BagModel& bag() const { return tiles; }
    const GameRecord& gameRecord() const { return record; }
    int turns() const { return static_cast<int>(record.moves.size()); }

    // Plays the mover's move (empty for a pass), which the caller got from it,
    // and hands the turn on; at the end of the game the scores carry the final
    // adjustments.
    void play(const Move& move);

  private:
    std::vector<Bot*> seats;
    GameRecord record;
    LiveGameRecord live{record};
    BoardModel sharedBoard;
    BagModel tiles;
    TurnCycle cycle;
};
