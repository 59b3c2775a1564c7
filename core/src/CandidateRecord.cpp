#include "CandidateRecord.h"

#include "Rules.h"

void CandidateRecord::clear() {
    entries.clear();
    tiles.clear();
    highest = 0;
    lowest = 1000;
}

void CandidateRecord::add(const Move& laid, bool vertical, int score) {
    std::vector<Tile> asTiles(laid.begin(), laid.end());
    add(asTiles, vertical, score);
}

void CandidateRecord::realMove(size_t i, Move& out) const {
    out.clear();
    const int size = Rules::xsize();
    for (const Tile& t : laid(i)) {
        // A vertical placement was found on the transposed board: swap row and column back.
        const Pos p = vertical(i) ? (t.pos() % size) * size + t.pos() / size : t.pos();
        out.push_back(Put(p, t.tile(), t.joker()));
    }
}
