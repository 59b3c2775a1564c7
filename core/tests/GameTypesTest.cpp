/*
 * Checks the ordering of single tiles and of whole moves, how passes and exchanges are told apart,
 * and the conversion of a board position to column and row.
 */
#include "GameTypes.h"

#include <gtest/gtest.h>

TEST(Put, OrdersByPositionThenTileIgnoringTheJoker) {
    EXPECT_LT(Put(12, 'E'), Put(12, 'S'));
    EXPECT_LT(Put(11, 'Z'), Put(12, 'A'));
    EXPECT_FALSE(Put(12, 'A') < Put(11, 'Z'));
    Put plain(5, 'Q');
    Put blank(5, 'Q', true);
    // Neither sorts before the other, so an ordered set would treat the plain tile and the blank
    // as one.
    EXPECT_FALSE(plain < blank);
    EXPECT_FALSE(blank < plain);
    EXPECT_TRUE(blank.joker);
    EXPECT_FALSE(plain.joker);
    // Tiles compare as unsigned bytes: a byte above 127 sorts after every letter.
    EXPECT_LT(Put(3, 'Z'), Put(3, Square(0xC9)));
}

TEST(Move, PassExchangeAndLexicographicOrder) {
    EXPECT_TRUE(isPass(Move{}));
    EXPECT_FALSE(isExchange(Move{}));
    EXPECT_TRUE(isExchange(Move{Put(EXCHANGE_POS, 'q'), Put(EXCHANGE_POS, '*')}));
    EXPECT_FALSE(isExchange(Move{Put(112, 'A')}));
    EXPECT_LT((Move{Put(1, 'A'), Put(2, 'B')}), (Move{Put(1, 'A'), Put(2, 'C')}));
    EXPECT_LT((Move{Put(1, 'A')}), (Move{Put(1, 'A'), Put(2, 'B')}));
}

TEST(PPos, ColumnAndRowOfAPosition) {
    EXPECT_EQ(PPos::getXYFromPos(0, 15), (SquareXY{0, 0}));
    EXPECT_EQ(PPos::getXYFromPos(16, 15), (SquareXY{1, 1}));
    EXPECT_EQ(PPos::getXYFromPos(224, 15), (SquareXY{14, 14}));
    // Position is row * 15 + column, so 14 is column 14 of row 0. The other cases have equal
    // coordinates and would not notice x and y swapped.
    EXPECT_EQ(PPos::getXYFromPos(14, 15), (SquareXY{14, 0}));
}
