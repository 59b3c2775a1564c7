/*
 * Picks one candidate for a bot level: the best score under a ceiling that rises with the level,
 * ties going to the lexicographically greater placement. The lowest score is accepted even at or
 * above the ceiling, so a record with candidates always yields a choice.
 */
#include "StrengthChoice.h"

#include "Rules.h"

#include <algorithm>

namespace {

Put toPut(const Put& put) {
    return put;
}
Put toPut(const CandidateRecord::Tile& tile) {
    return tile.put();
}

} // namespace

StrengthChoice chooseByStrength(const CandidateRecord& record, int level) {
    StrengthChoice choice;
    if (record.empty()) return choice;
    // Integer division rounds down: with a best score of 60, level 1 and four bot levels, the
    // threshold is 60 * 2 / 5 = 24, and a score of 24 is already too high.
    const unsigned threshold = static_cast<unsigned>(record.maxScore()) * static_cast<unsigned>(level + 1) /
                               static_cast<unsigned>(Rules::nbBotLevels() + 1);
    const int lowest = record.minScore();
    // The placement held, on the real board: equal scores are settled against it.
    Move held;
    held.reserve(static_cast<size_t>(Rules::xsize()));
    auto heldIsLess = [&](size_t i) {
        std::span<const CandidateRecord::Tile> laid = record.laid(i);
        // Both sides go through toPut, so a held Put and a recorded Tile compare by the same
        // order.
        return std::lexicographical_compare(held.begin(), held.end(), laid.begin(), laid.end(),
                                            [](const auto& a, const auto& b) { return toPut(a) < toPut(b); });
    };
    for (size_t i = 0; i < record.size(); ++i) {
        const int s = record.score(i);
        const bool take = (choice.score < s && static_cast<unsigned>(s) < threshold) ||
                          (s == choice.score && heldIsLess(i)) || s == lowest;
        if (!take) continue;
        choice.score = s;
        choice.index = i;
        record.realMove(i, held);
    }
    return choice;
}
