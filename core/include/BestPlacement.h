// The highest-scoring placement of a rack on a board, as the review shows it and
// a hint lays it: among equal scores the first by coordinate, then by word, as
// `lexora-cli moves` lists them.
#pragma once

#include "BoardModel.h"
#include "GameTypes.h"

#include <string>

class Bot;

struct BestPlacement {
    Move move;        // empty when the rack has no placement
    std::string text; // "8H WORD", or "pass" when there is none
    int score = 0;
    bool fullRackExisted = false; // some placement laid every tile of a full rack
};

// `bot` holds `board` (every tile applied) and the rack in its letters; one generation.
BestPlacement bestPlacement(Bot& bot, const BoardModel& board);
