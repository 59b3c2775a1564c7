/*
 * Checks the board's squares, blank marks and start square under the shipped rules, which the
 * fixture loads before each test because the board's size comes from them. The tests write through
 * apply and read back through at, isJoker and isStartPos. They keep two notions apart:
 * isBoardEmpty follows the start square, while isStartPos also depends on whether a move has been
 * applied.
 */
#include "BoardModel.h"
#include "Rules.h"
#include "TestRules.h"

#include <gtest/gtest.h>

class BoardModelTest : public ::testing::Test {
  protected:
    void SetUp() override { loadShippedRules(); }
};

TEST_F(BoardModelTest, NewBoardIsEmptyAndOnlyTheStartSquareIsTheStart) {
    BoardModel board;
    EXPECT_TRUE(board.isBoardEmpty());
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        EXPECT_TRUE(board.empty(p));
        EXPECT_FALSE(board.isJoker(p));
        EXPECT_EQ(board.isStartPos(p), p == Rules::startPos());
    }
}

TEST_F(BoardModelTest, ApplyWritesTilesAndBlanksAndEndsTheStartRole) {
    BoardModel board;
    // A move away from the start square: the board is no longer new, though the start is still empty.
    board.apply(Move{Put(0, 'A'), Put(1, 'T', true)});
    EXPECT_EQ(board.at(0), 'A');
    EXPECT_EQ(board.at(1), 'T');
    EXPECT_TRUE(board.isJoker(1));
    EXPECT_FALSE(board.isJoker(0));
    EXPECT_TRUE(board.isBoardEmpty());
    for (Pos p = 0; p < Rules::numFields(); ++p)
        EXPECT_FALSE(board.isStartPos(p));

    board.apply(Move{Put(Rules::startPos(), 'O')});
    EXPECT_FALSE(board.isBoardEmpty());

    BoardModel copy;
    copy = board;
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        EXPECT_EQ(copy.at(p), board.at(p));
        EXPECT_EQ(copy.isJoker(p), board.isJoker(p));
        EXPECT_EQ(copy.isStartPos(p), board.isStartPos(p));
    }
    BoardModel fresh;
    // The target has already taken moves, so its start square can count as the start again only if
    // the assignment copies the flag along with the squares.
    copy = fresh;
    EXPECT_TRUE(copy.isStartPos(Rules::startPos())) << "assignment carries the new-board flag";
}

TEST_F(BoardModelTest, OutOfRangePositionsAndEmptyMovesStopTheProgram) {
    BoardModel board;
    // The patterns are regular expressions, hence the escaped parentheses, and they match only in
    // a build where assert is active. The position is compared as unsigned, so -1 becomes a very
    // large number and a single comparison catches both ends.
    EXPECT_DEATH(board.at(-1),
                 "Square BoardModel::at\\(Pos\\) const: Assertion `unsigned\\(p\\) < tiles.size\\(\\)'");
    EXPECT_DEATH(board.at(Rules::numFields()), "Assertion `unsigned\\(p\\) < tiles.size\\(\\)'");
    // 225 is one past the last index of a 15 by 15 board.
    EXPECT_DEATH(board.set(225, 'A'),
                 "void BoardModel::set\\(Pos, Square\\): Assertion `unsigned\\(p\\) < tiles.size");
    EXPECT_DEATH(board.isJoker(-3),
                 "bool BoardModel::isJoker\\(Pos\\) const: Assertion `unsigned\\(p\\) < joker.size");
    EXPECT_DEATH(board.setJoker(999, true),
                 "void BoardModel::setJoker\\(Pos, bool\\): Assertion `unsigned\\(p\\) < joker");
    EXPECT_DEATH(board.apply(Move{}),
                 "void BoardModel::apply\\(const Move&, bool, bool\\): Assertion `!move.empty\\(\\)' failed");
}
