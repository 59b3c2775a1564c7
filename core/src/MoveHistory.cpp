/*
 * Turns logged moves into rows for display, each with its seat and points and, for a placement,
 * its coordinate, words and squares. moveHistory replays the moves on a fresh board, so that each
 * turn is described on the board as it stood before it. lastTurnRow starts from a board that
 * already holds the last move and lifts that move off instead. Both hand the earlier board to
 * turnRow, which passes placements on to placementRow.
 */
#include "MoveHistory.h"

#include "BoardModel.h"
#include "MoveCheck.h"
#include "MoveText.h"
#include "Rules.h"

#include <cctype>

namespace {

// The word's letters with every blank (old or laid now) in lower case.
std::string withBlanksInLowerCase(const MoveCheck::Word& word, const BoardModel& board, const Move& move) {
    std::string letters = word.letters;
    for (size_t i = 0; i < letters.size(); ++i) {
        Pos p = word.first + static_cast<Pos>(i) * word.direction;
        bool blank = board.isJoker(p);
        // The board does not hold the move yet, so on a square the move fills, the put's own flag
        // replaces the board's answer.
        for (const Put& put : move)
            if (put.pos() == p) blank = put.joker;
        if (blank) letters[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
    }
    return letters;
}

HistoryRow placementRow(const BoardModel& board, const Move& move) {
    HistoryRow row;
    row.kind = HistoryRow::Kind::Placement;
    const bool across = isAcross(board, move);
    Listed main = describe(board, move, across, 0);
    row.coordinate = main.coord;
    // describe already writes blanks in lower case; the cross words below need
    // withBlanksInLowerCase for that.
    row.words.push_back(main.word);
    // The cross words, as the move's check collects them (the board does not hold the move yet).
    MoveCheck check(board, move, nullptr);
    check.check();
    const Direction mainDirection = across ? Rules::right() : Rules::down();
    for (const MoveCheck::Word& word : check.words()) {
        // The main word already stands first in the row, so words running its way are left out.
        if (word.direction == mainDirection) continue;
        row.words.push_back(withBlanksInLowerCase(word, board, move));
    }
    for (const Put& put : move)
        row.squares.push_back(put.pos());
    return row;
}

// Turn k, played on `before` (the board as it was before that turn).
HistoryRow turnRow(const BoardModel& before, const std::vector<Move>& moves, const std::vector<int>& scores,
                   int seats, size_t k) {
    const Move& move = moves[k];
    HistoryRow row;
    if (isPass(move)) {
        row.kind = HistoryRow::Kind::Pass;
    } else if (isExchange(move)) {
        row.kind = HistoryRow::Kind::Exchange;
        row.tilesExchanged = static_cast<int>(move.size());
    } else {
        row = placementRow(before, move);
    }
    // Seats take turns in strict rotation, passes and exchanges included: with 3 seats, turn 7
    // (counted from 0) belongs to seat 1.
    row.seat = static_cast<int>(k % static_cast<size_t>(seats));
    row.points = k < scores.size() ? scores[k] : 0;
    return row;
}

} // namespace

std::vector<HistoryRow> moveHistory(const std::vector<Move>& moves, const std::vector<int>& scores, int seats,
                                    const std::vector<int>& endAdjustments) {
    std::vector<HistoryRow> rows;
    if (seats <= 0) return rows;
    BoardModel board;
    for (size_t k = 0; k < moves.size(); ++k) {
        rows.push_back(turnRow(board, moves, scores, seats, k));
        // The row comes first, since turnRow expects the board without move k. Passes and
        // exchanges leave the board as it is.
        if (rows.back().kind == HistoryRow::Kind::Placement) board.apply(moves[k]);
    }
    for (size_t seat = 0; seat < endAdjustments.size(); ++seat) {
        // An adjustment of 12 gives a WentOut row, -5 a TilesLeft row, and 0 no row.
        if (endAdjustments[seat] == 0) continue;
        HistoryRow row;
        row.kind = endAdjustments[seat] > 0 ? HistoryRow::Kind::WentOut : HistoryRow::Kind::TilesLeft;
        row.seat = static_cast<int>(seat);
        row.points = endAdjustments[seat];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<HistoryRow> lastTurnRow(const BoardModel& board, const std::vector<Move>& moves,
                                      const std::vector<int>& scores, int seats) {
    if (moves.empty() || seats <= 0) return std::nullopt;
    BoardModel before = board;
    const Move& last = moves.back();
    if (!isPass(last) && !isExchange(last))
        for (const Put& put : last) {
            // Letter and blank flag are both cleared, or the emptied square would still count as a
            // blank.
            before.set(put.pos(), 0);
            before.setJoker(put.pos(), false);
        }
    return turnRow(before, moves, scores, seats, moves.size() - 1);
}
