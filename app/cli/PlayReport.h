// What `lexora-cli play` prints, one line per event, each flushed at once so
// that a pipe or a log holds every finished turn even if the process is killed:
//   seats NAME:TYPE:LEVEL ...           the seats in play order
//   lexicon NAME LAYOUT                 the lexicon's and the layout's base names
//   resumed N turns                     after --resume, once the saved turns are replayed
//                                       (also when they end the game)
//   turn N NAME RACK MOVE SCORE TOTAL   per turn, once it is saved; MOVE is "COORD WORD",
//                                       "pass" or "exchange LETTERS"
//   end NAME DELTA TOTAL                per final adjustment, in the order they are made
//   rank R NAME TOTAL                   per seat, first to last
// A turn the store does not take stops the report there: every line it printed is
// a turn that a resume gives back.
#pragma once

#include "TurnCycle.h"

#include <cstdio>
#include <string>
#include <vector>

class PlayReport : public TurnListener {
  public:
    // Holds the game after `turnLimit` live turns (-1: no limit). `resuming`: the
    // game replays a saved one first.
    // `forPerson`: each line is written in words (PersonView), for a person at a terminal.
    PlayReport(FILE* out, int turnLimit, bool resuming, bool forPerson = false)
        : out(out), turnLimit(turnLimit), resuming(resuming), forPerson(forPerson) {}

    bool finished() const { return over || saveFailed || (turnLimit >= 0 && liveTurns >= turnLimit); }
    bool isOver() const { return over; }
    // A save did not land: the game was held at the turn before it.
    bool stoppedBySave() const { return saveFailed; }

    void turnStarted(Player& seat) override;
    void turnPlayed(Player& seat, const Move& move, int score) override;
    void turnEnded(Player& justPlayed) override;
    void gameOver(const std::vector<Player*>& ranking) override;

  private:
    void line(const std::string& text);
    void seatsLine();
    void resumedLine();
    std::string moveText(const Move& move) const;

    FILE* out;
    int turnLimit;
    bool resuming;
    bool forPerson;
    int liveTurns = 0;
    bool seatsShown = false;
    bool resumedShown = false;
    bool over = false;
    bool saveFailed = false;
    // The turn being played: its seat's rack before it, then what it came to.
    std::string rackBefore;
    std::string pending;
    std::vector<size_t> historyBeforeEnd;
};
