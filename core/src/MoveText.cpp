/*
 * Writes a move as text: "pass", "exchange" with its letters, or a placement's coordinate and main
 * word. For a placement, isAcross settles the direction and describe then walks that line over
 * laid and old tiles alike, so the board need not hold the move yet.
 */
#include "MoveText.h"

#include "Rules.h"

#include <algorithm>
#include <cctype>

std::string coordinate(Pos first, bool across) {
    // With 15 columns, square 20 is row 2, column F: "2F" across, "F2" down.
    std::string row = std::to_string(first / Rules::xsize() + 1);
    std::string col(1, static_cast<char>('A' + first % Rules::xsize()));
    return across ? row + col : col + row;
}

Listed describe(const BoardModel& board, const Move& move, bool across, int score) {
    const int step = across ? 1 : Rules::xsize();
    // Squares are numbered row by row, so a step of 1 past the last column would land in the next
    // row; across, the row is compared too.
    auto inLine = [&](Pos from, Pos to) {
        return to >= 0 && to < Rules::numFields() &&
               (!across || to / Rules::xsize() == from / Rules::xsize());
    };
    auto laidAt = [&](Pos p) -> const Put* {
        for (const Put& put : move)
            if (put.pos() == p) return &put;
        return nullptr;
    };
    auto filled = [&](Pos p) { return laidAt(p) || !board.empty(p); };
    // The move must not be empty, as the result of min_element is read at once.
    Pos first = std::min_element(move.begin(), move.end())->pos();
    while (inLine(first, first - step) && filled(first - step))
        first -= step;
    std::string word;
    for (Pos p = first;; p += step) {
        const Put* put = laidAt(p);
        char c = static_cast<char>(put ? put->tile() : board.at(p));
        bool blank = put ? put->joker : board.isJoker(p);
        word += blank ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
        if (!inLine(p, p + step) || !filled(p + step)) break;
    }
    return {coordinate(first, across), word, score};
}

bool isAcross(const BoardModel& board, const Move& move) {
    if (move.size() > 1) return move[0].pos() / Rules::xsize() == move[1].pos() / Rules::xsize();
    // A single tile is across if it has a neighbour to its left or right, and down otherwise, even
    // with no neighbour at all.
    Pos p = move[0].pos();
    int col = p % Rules::xsize();
    return (col > 0 && !board.empty(p - 1)) || (col < Rules::xsize() - 1 && !board.empty(p + 1));
}

std::string moveText(const BoardModel& board, const Move& move) {
    if (isPass(move)) return "pass";
    if (isExchange(move)) {
        std::string letters;
        for (const Put& put : move)
            letters += static_cast<char>(std::toupper(put.tile()));
        return "exchange " + letters;
    }
    Listed listed = describe(board, move, isAcross(board, move), 0);
    return listed.coord + " " + listed.word;
}
