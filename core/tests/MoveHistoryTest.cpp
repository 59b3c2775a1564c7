#include "MoveHistory.h"

#include "Rules.h"
#include "TestRules.h"
#include "UnseenTiles.h"

#include <gtest/gtest.h>

namespace {

Pos at(int row, int col) {
    return row * 15 + col;
}

using Kind = HistoryRow::Kind;

} // namespace

// Two seats: a placement, a pass, an exchange, a placement with cross words and a
// blank, a single tile read down, then the end adjustments. Each row names its seat,
// the words in the order a person reads them and the main word's square.
TEST(MoveHistory, EveryKindOfTurnAndTheEndAdjustments) {
    loadShippedRules("us_owl2", "classic");
    const std::vector<Move> moves = {
        {Put(at(7, 7), 'C'), Put(at(7, 8), 'A'), Put(at(7, 9), 'T')},
        {},
        {Put(EXCHANGE_POS, 'Q'), Put(EXCHANGE_POS, 'V'), Put(EXCHANGE_POS, '*')},
        {Put(at(8, 8), 'T'), Put(at(8, 9), 'A', true)},
        {Put(at(9, 8), 'S')},
    };
    const std::vector<int> scores = {10, 0, 0, 7, 4};
    std::vector<HistoryRow> rows = moveHistory(moves, scores, 2, {-5, 5});
    ASSERT_EQ(rows.size(), 7u);

    EXPECT_EQ(rows[0].kind, Kind::Placement);
    EXPECT_EQ(rows[0].seat, 0);
    EXPECT_EQ(rows[0].words, std::vector<std::string>{"CAT"});
    EXPECT_EQ(rows[0].coordinate, "8H");
    EXPECT_EQ(rows[0].points, 10);
    EXPECT_EQ(rows[0].squares, (std::vector<Pos>{at(7, 7), at(7, 8), at(7, 9)}));

    EXPECT_EQ(rows[1].kind, Kind::Pass);
    EXPECT_EQ(rows[1].seat, 1);
    EXPECT_TRUE(rows[1].words.empty());
    EXPECT_EQ(rows[1].points, 0);

    EXPECT_EQ(rows[2].kind, Kind::Exchange);
    EXPECT_EQ(rows[2].seat, 0);
    EXPECT_EQ(rows[2].tilesExchanged, 3);
    EXPECT_TRUE(rows[2].squares.empty());

    // The main word across, then the two words read down through the tiles laid; the blank stays lower case.
    EXPECT_EQ(rows[3].seat, 1);
    EXPECT_EQ(rows[3].words, (std::vector<std::string>{"Ta", "AT", "Ta"}));
    EXPECT_EQ(rows[3].coordinate, "9I");
    EXPECT_EQ(rows[3].points, 7);

    // A single tile with no neighbour in its row is read down its column, from the column's first letter.
    EXPECT_EQ(rows[4].words, std::vector<std::string>{"ATS"});
    EXPECT_EQ(rows[4].coordinate, "I8");
    EXPECT_EQ(rows[4].squares, std::vector<Pos>{at(9, 8)});

    EXPECT_EQ(rows[5].kind, Kind::TilesLeft);
    EXPECT_EQ(rows[5].seat, 0);
    EXPECT_EQ(rows[5].points, -5);
    EXPECT_EQ(rows[6].kind, Kind::WentOut);
    EXPECT_EQ(rows[6].seat, 1);
    EXPECT_EQ(rows[6].points, 5);

    // The last turn's row read on the board after it, with no replay, is the same row.
    BoardModel board;
    for (size_t k = 0; k < moves.size(); ++k) {
        if (!isPass(moves[k]) && !isExchange(moves[k])) board.apply(moves[k]);
        std::vector<Move> played(moves.begin(), moves.begin() + static_cast<long>(k) + 1);
        std::optional<HistoryRow> last = lastTurnRow(board, played, scores, 2);
        ASSERT_TRUE(last) << k;
        EXPECT_EQ(last->kind, rows[k].kind) << k;
        EXPECT_EQ(last->seat, rows[k].seat) << k;
        EXPECT_EQ(last->words, rows[k].words) << k;
        EXPECT_EQ(last->coordinate, rows[k].coordinate) << k;
        EXPECT_EQ(last->points, rows[k].points) << k;
    }
    EXPECT_FALSE(lastTurnRow(BoardModel(), {}, {}, 2));

    // A game not over has no end rows; a seat without tiles left and not going out has none either.
    EXPECT_EQ(moveHistory(moves, scores, 2).size(), 5u);
    EXPECT_EQ(moveHistory(moves, scores, 2, {-5, 0}).size(), 6u);
}

// The tiles not seen are the whole set less the board (a blank there as a blank)
// less the rack; a kind used up is not listed.
TEST(UnseenTiles, TheSetLessTheBoardLessTheRack) {
    loadShippedRules("us_owl2", "classic");
    BoardModel board;
    board.apply({Put(7 * 15 + 7, 'Z'), Put(7 * 15 + 8, 'O', true)});
    std::map<Square, int> unseen = unseenTiles(board, "QAX*");
    std::map<Square, int> expected;
    for (int s = 1; s < 256; ++s)
        if (Rules::frequency(Square(s))) expected[Square(s)] = int(Rules::frequency(Square(s)));
    expected['A'] -= 1;
    expected.erase('*'); // the two blanks: one on the board, one on the rack
    expected.erase('Z'); // the one Z, on the board
    expected.erase('Q');
    expected.erase('X');
    EXPECT_EQ(unseen, expected);
}
