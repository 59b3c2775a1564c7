/*
 * Counts the tiles neither on the board nor in the given rack, starting from the full set in
 * Rules. A joker on the board is taken off as '*', not as the letter it shows.
 */
#include "UnseenTiles.h"

#include "Rules.h"

#include <cctype>

std::map<Square, int> unseenTiles(const BoardModel& board, const std::string& rack) {
    std::map<Square, int> left;
    for (int s = 1; s < 256; ++s)
        if (unsigned n = Rules::frequency(static_cast<Square>(s)))
            left[static_cast<Square>(s)] = static_cast<int>(n);
    // A tile whose count reaches 0 is erased, so the map holds positive counts only; taking one no
    // longer there does nothing.
    auto take = [&left](Square tile) {
        auto it = left.find(tile);
        if (it == left.end()) return;
        if (--it->second <= 0) left.erase(it);
    };
    for (Pos p = 0; p < Rules::numFields(); ++p)
        if (!board.empty(p)) take(board.isJoker(p) ? '*' : board.at(p));
    for (char c : rack)
        take(static_cast<Square>(c == '*' ? '*' : std::toupper(static_cast<unsigned char>(c))));
    return left;
}
