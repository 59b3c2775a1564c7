// A seat with nobody behind it, described as a saved seat (type, level, name,
// lexicon): it never searches and follows nothing. Its getMove hands out the
// moves scripted for it, then nothing; a placement scores `moveScore`. The
// saved-game check replays its turns through it; tests and benchmarks play whole
// games with it through the turn cycle.
#pragma once

#include "Player.h"
#include "SavingParam.h"

#include <deque>

class ScriptedPlayer : public Player {
  public:
    explicit ScriptedPlayer(SavedPlayerStruct seat) : Player(seat.name), seat(std::move(seat)) {}

    std::string getType() override { return seat.playerType; }
    void apply(const Move&) override {}
    Move getMove() override {
        if (script.empty()) return {};
        Move next = script.front();
        script.pop_front();
        return next;
    }
    int getScoreMove() override { return moveScore; }
    int getBotLevel() override { return seat.level; }
    std::string getDictName() override { return seat.dictionary; }

    std::deque<Move> script;
    int moveScore = 0;

  private:
    SavedPlayerStruct seat;
};
