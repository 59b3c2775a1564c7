// How a placement is written for a person: the coordinate of the main word's
// first square and the word, blanks in lower case ("8H bACKlOG"). The terminal
// tool's `moves`, `play` and `review` and the game screen's history and review
// all write it so, so they read alike.
#pragma once

#include "BoardModel.h"
#include "GameTypes.h"

#include <string>

struct Listed {
    std::string coord;
    std::string word;
    int score;
};

// Across: the row number then the column letter ("8H"); down: the column letter
// then the row number ("H8").
std::string coordinate(Pos first, bool across);
// The main word of a placement, read on `board` with the move's tiles (the board
// may hold them already): every blank in lower case, old or new.
Listed describe(const BoardModel& board, const Move& move, bool across, int score);
// A single tile is across when it has a neighbour in its row.
bool isAcross(const BoardModel& board, const Move& move);

// A whole turn: "COORD WORD" for a placement (read on `board`, which may hold the
// move's tiles or not), "pass", or "exchange LETTERS" (upper case, '*' a blank).
std::string moveText(const BoardModel& board, const Move& move);
