// The choice of the five strengths (0 to 4) over the placements of one
// generation: the best score below a fraction of the best on offer, the fraction
// growing with the strength; the lowest-scoring placement is taken whenever it
// comes, so a player with any placement always plays.
#pragma once

#include "CandidateRecord.h"

#include <cstddef>

struct StrengthChoice {
    static constexpr size_t none = static_cast<size_t>(-1);
    size_t index = none; // in the record; none when it is empty (a pass)
    int score = 0;
};

// Reads the record in its order. With T = best * (level + 1) / 6, a placement is
// taken when it scores more than the one held and less than T, when it scores
// the same as the one held and its tiles compare greater (the one held on the
// real board, the new one as laid), or when it has the lowest score of all.
StrengthChoice chooseByStrength(const CandidateRecord& record, int level);
