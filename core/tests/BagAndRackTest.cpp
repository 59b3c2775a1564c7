/*
 * Checks the letter bag and the rack on a tiny rule set given as text, so that the expected
 * contents can be counted by hand. Each test that builds a bag loads the rules first, because the
 * bag is filled from them. Where draws are random the tests seed the generator with srand48, and
 * one test also feeds the bag a saved list through the shared GameRecord instance. The rack test
 * takes one rack through draws, a return and a refill.
 */
#include "BagModel.h"
#include "GameRecord.h"
#include "Rack.h"
#include "Rules.h"
#include "TestRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

const char* smallBag = "7\nA 9 1\n* 2 0\nB 1 3\n";
const char* tinyLayout = "...\n.*.\n...\n";

// A bag that exposes its tiles to the tests.
struct OpenBag : BagModel {
    const std::vector<Square>& tiles() const { return letters; }
};

} // namespace

TEST(Bag, NewBagIsSortedWithBlanksFirst) {
    loadRulesText(smallBag, tinyLayout);
    OpenBag bag;
    std::vector<Square> expected = {'*', '*', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'B'};
    EXPECT_EQ(bag.tiles(), expected);
    EXPECT_EQ(bag.nbTilesLeft(), 12);
}

TEST(Bag, DrawsEveryTileOnceThenZero) {
    loadRulesText(smallBag, tinyLayout);
    srand48(7);
    BagModel bag;
    std::map<Square, int> drawn;
    while (!bag.empty())
        ++drawn[bag.draw()];
    EXPECT_EQ(drawn, (std::map<Square, int>{{'*', 2}, {'A', 9}, {'B', 1}}));
    EXPECT_EQ(bag.draw(), 0);
    EXPECT_EQ(bag.nbTilesLeft(), 0);
}

TEST(Bag, GivenBackTilesAreFoldedAndRemovalFindsTheFirst) {
    loadRulesText(smallBag, tinyLayout);
    OpenBag bag;
    bag.pushBackSquare('e');
    bag.pushBackSquare('*');
    EXPECT_EQ(bag.tiles().back(), '*');
    EXPECT_EQ(bag.tiles()[bag.tiles().size() - 2], 'E');
    bag.removeLetterFromBag('Z');
    EXPECT_EQ(bag.nbTilesLeft(), 14);
    bag.removeLetterFromBag('E');
    EXPECT_EQ(bag.nbTilesLeft(), 13);
}

TEST(Bag, RandomIndexStaysBelowN) {
    EXPECT_EQ(BagModel::indexFromRandom(100, 0), 0);
    EXPECT_EQ(BagModel::indexFromRandom(100, 2147483646), 99);
    EXPECT_EQ(BagModel::indexFromRandom(100, 2147483647), 99) << "the largest output must not give n";
    EXPECT_EQ(BagModel::indexFromRandom(1, 2147483647), 0);
    // 1073741824 is 2^30, half of the generator's 2^31 outputs, so with n = 2 the index changes
    // from 0 to 1 exactly here.
    EXPECT_EQ(BagModel::indexFromRandom(2, 1073741824), 1);
    srand48(1);
    for (int i = 0; i < 1000; ++i) {
        int r = BagModel::myrand(7);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
    }
}

TEST(Bag, RestoreHandsOutTheSavedTilesThenFallsBackToRandom) {
    loadRulesText(smallBag, tinyLayout);
    GameRecord game;
    GameRecord::setInstance(&game);
    game.restoring = true;
    game.replayLettersDrawed = {'B', '*', 'A'};
    BagModel bag;
    // Finds the output that must follow three draws: three are thrown away, the fourth is kept,
    // and the same seed is set again before the bag is used.
    srand48(3);
    lrand48();
    lrand48();
    lrand48();
    long fourthOutput = lrand48();
    srand48(3);
    EXPECT_EQ(bag.draw(), 'B');
    EXPECT_EQ(bag.draw(), '*');
    EXPECT_EQ(bag.draw(), 'A');
    EXPECT_TRUE(game.replayLettersDrawed.empty());
    EXPECT_EQ(bag.nbTilesLeft(), 9);
    EXPECT_EQ(lrand48(), fourthOutput) << "each replayed draw uses one generator output";
    srand48(3);
    // The saved list ran out (a damaged save): random draws go on instead of reading past it.
    Square next = bag.draw();
    // The replay took the only B and one of the two blanks, so the nine tiles left are eight A and
    // one blank.
    EXPECT_TRUE(next == 'A' || next == '*');
    EXPECT_EQ(bag.nbTilesLeft(), 8);
    // The record is local to this test, so the shared pointer must be cleared before the record
    // goes out of scope.
    GameRecord::setInstance(nullptr);
}

TEST(Rack, SortsAndWalksTheAvailableTiles) {
    Rack rack;
    rack.set("TE*A");
    std::string order;
    for (int i = rack.begin(); i != rack.end(); i = rack.next(i))
        order += char(rack.get(i));
    EXPECT_EQ(order, "*AET");
    EXPECT_EQ(rack.begin(), 0);
    // The indices are 0 '*', 1 'A', 2 'E', 3 'T', and drawing a tile does not shift them: once 0
    // and 2 are gone, the walk goes from 1 straight to 3.
    rack.draw(0);
    EXPECT_EQ(rack.begin(), 1);
    rack.draw(2);
    EXPECT_EQ(rack.next(1), 3);
    rack.draw(1);
    rack.draw(3);
    EXPECT_EQ(rack.begin(), -1);
    EXPECT_EQ(rack.next(3), rack.end());
    rack.putBack(2);
    EXPECT_EQ(rack.begin(), 2);
    rack.setLastBlank('Q');
    EXPECT_EQ(rack.lastBlank(), 'Q');
    rack.set("BA");
    EXPECT_EQ(rack.lastBlank(), 0);
    EXPECT_EQ(rack.next(0), 1);
    EXPECT_EQ(rack.next(1), -1) << "never an index at or beyond the size";
}
