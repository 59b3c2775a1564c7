// The computer player's private board: a board model with the unchecked reads
// that its search makes millions of times a turn. The search only reads squares
// it has already bounded to the row or the board, so the checked reads of the
// model would test the same thing again on every step.
#pragma once

#include "BoardModel.h"

class BotBoard : public BoardModel {
  public:
    bool isFree(Pos p) const { return tiles[p] == 0; }
    Square tileAt(Pos p) const { return tiles[p]; }
    bool isBlankAt(Pos p) const { return joker[p] != 0; }
    // The squares (0: free) and the blank flags, indexed by position.
    const Square* squares() const { return tiles.data(); }
    const unsigned char* blanks() const { return joker.data(); }
};
