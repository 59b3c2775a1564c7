/*
 * Picks the placement of greatest equity in one pass over the record, adding the worth of the
 * tiles kept to the score.
 */
#include "EquityChoice.h"

#include "Rules.h"

#include <algorithm>

namespace {

// These overloads let one comparison take its arguments from either range.
Put asPut(const Put& put) {
    return put;
}
Put asPut(const CandidateRecord::Tile& tile) {
    return tile.put();
}

} // namespace

EquityChoice chooseByEquity(const CandidateRecord& record, const RackLeaves& leaves) {
    EquityChoice choice;
    Move held;
    held.reserve(static_cast<size_t>(Rules::xsize()));
    for (size_t i = 0; i < record.size(); ++i) {
        std::span<const CandidateRecord::Tile> laid = record.laid(i);
        // Equity counts in hundredths of a point: 24 points with a leave of -150 give 2250.
        const int equity = record.score(i) * 100 + leaves.value(leaves.afterLaying(laid));
        // The first placement is taken whatever its equity, so a negative one can win.
        bool take = choice.index == EquityChoice::none || equity > choice.equity;
        if (!take && equity == choice.equity)
            take = std::lexicographical_compare(
                held.begin(), held.end(), laid.begin(), laid.end(),
                [](const auto& a, const auto& b) { return asPut(a) < asPut(b); });
        if (!take) continue;
        choice = {i, record.score(i), equity};
        record.realMove(i, held);
    }
    return choice;
}
