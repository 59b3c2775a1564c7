// The whole story of one game as a player reads it afterwards: the seats in play
// order, the lexicon and layout, every turn with the mover's rack before it, the
// move, its score and the mover's total, then the end adjustments. It is what the
// archive of finished games keeps, what the review steps through and what the
// GCG export writes. It is worked out from the replay log that the saved game
// holds (turns, tiles drawn, turn scores) by replaying that log through the turn
// cycle, so the racks and totals are the ones the game had.
#pragma once

#include "GameTypes.h"
#include "SavingParam.h"

#include <string>
#include <vector>

struct PlayedTurn {
    int seat = 0;     // index into PlayedGame::seats
    std::string rack; // the mover's rack before the turn (upper case, '*' a blank)
    Move move;        // as recorded: a placement, empty for a pass, EXCHANGE_POS tiles for an exchange
    int score = 0;
    int total = 0; // the mover's total after the turn
    bool operator==(const PlayedTurn&) const = default;
};

// One final adjustment: a seat left with tiles loses their points (`rack` its
// tiles, `points` negative); the seat that went out gains the sum (`rack` every
// other seat's tiles, in seat order).
struct EndAdjustment {
    int seat = 0;
    std::string rack;
    int points = 0;
    int total = 0; // the seat's total after it
    bool operator==(const EndAdjustment&) const = default;
};

struct PlayedGame {
    std::string date;    // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::string lexicon; // base name ("us_owl2")
    std::string layout;  // base name ("classic")
    std::vector<SavedPlayerStruct> seats;
    std::vector<PlayedTurn> turns;
    // In the order the rules make them: the seats with tiles in seat order, then the one that went out.
    std::vector<EndAdjustment> ends;
    bool over = false;          // the game reached its end (a game in progress has no adjustments)
    bool hintsAllowed = false;  // the game was set up with hints
    std::vector<int> hintsUsed; // per seat, the hints asked for (empty: none)

    // Each seat's total at the end (or now, for a game in progress).
    std::vector<int> totals() const;
    bool operator==(const PlayedGame&) const = default;
};

// The current time as PlayedGame::date writes it.
std::string utcDateNow();

// Replays the log through the turn cycle with seats that search nothing. The rules
// and layout of the game must be loaded (Rules::loadAssets), and the log must be a
// sound one: the live game's record, or a saved game SavingGame::checkSavedGame
// passed (the replay asserts on tiles a rack lacks). `date` and the hints are left
// for the caller.
PlayedGame playedGameFromLog(const std::vector<Move>& moves, const std::vector<Square>& lettersDrawn,
                             const std::vector<SavedPlayerStruct>& seats, const std::vector<int>& scores,
                             const std::string& lexicon, const std::string& layout);
