// Sees every placement the computer player scores, in the order they are found:
// the study tool lists them, the tests compare them with a brute force.
#pragma once

#include "GameTypes.h"

class CandidateListener {
  public:
    virtual ~CandidateListener() = default;
    // `move` holds the tiles in the order laid, in the positions of the board being
    // scanned: transposed ones (see Bot::rotatedPos) when `vertical`.
    virtual void candidate(const Move& move, bool vertical, int score) = 0;
};
