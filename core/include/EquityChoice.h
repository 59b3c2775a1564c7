// The choice of the Expert and the Champion over the placements of one
// generation: the greatest equity, a placement's score plus the worth of the
// tiles it keeps (nothing for the Expert, whose leaves are all worth nothing).
// Equal equities are settled as the five strengths settle equal scores
// (chooseByStrength): the later placement is taken when its tiles as laid
// compare greater than the held one's on the real board.
#pragma once

#include "CandidateRecord.h"
#include "RackLeaves.h"

#include <cstddef>

struct EquityChoice {
    static constexpr size_t none = static_cast<size_t>(-1);
    size_t index = none; // in the record; none when it is empty
    int score = 0;
    int equity = 0; // hundredths of a point
};

EquityChoice chooseByEquity(const CandidateRecord& record, const RackLeaves& leaves);
