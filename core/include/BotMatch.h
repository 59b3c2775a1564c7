// A game between computer players with nobody watching: the bag, the shared
// board and the turn order of the real game, without the screen. The benchmark
// and the tests use it to reach real positions from a seed.
#pragma once

#include "BagModel.h"
#include "BoardModel.h"
#include "Bot.h"

#include <vector>

class BotMatch {
  public:
    // Deals every rack from a full bag, seat by seat; the first seat plays first.
    explicit BotMatch(std::vector<Bot*> seats);

    bool over() const { return finished; }
    Bot& mover() { return *seats[current]; }
    const BoardModel& board() const { return sharedBoard; }
    const BagModel& bag() const { return tiles; }
    int turns() const { return turnCount; }

    // Plays the mover's move (empty for a pass) as the turn cycle does: every seat
    // follows it, the mover is scored and refilled, then the end of the game is
    // tested and the turn passes on.
    void play(const Move& move);

  private:
    std::vector<Bot*> seats;
    BoardModel sharedBoard;
    BagModel tiles;
    int current = 0;
    int consecutivePasses = 0;
    int turnCount = 0;
    bool finished = false;
};
