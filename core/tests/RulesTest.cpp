/*
 * Feeds small rule and layout texts, and the shipped sets, to the tables of Rules and reads them
 * back through its accessors. The tables are static and outlive a test, so a test loads what it
 * needs before it asks, and a load must wipe what the one before left. Squares are numbered row by
 * row from 0: square 112 is row 7, column 7 of a board 15 wide.
 */
#include "Rules.h"
#include "TestRules.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(Rules, ReadsRackSizeCountsAndPoints) {
    std::istringstream in("7\nA 9 1\nB 2 3\n* 2 0\n");
    Rules::readRules(in);
    EXPECT_EQ(Rules::maxRackTiles(), 7);
    EXPECT_EQ(Rules::frequency('A'), 9u);
    EXPECT_EQ(Rules::score('B'), 3u);
    EXPECT_EQ(Rules::frequency('*'), 2u);
    EXPECT_EQ(Rules::score('*'), 0u);
    // Goes through the whole byte range, so a tile left over from an earlier load would show up
    // here.
    for (int c = 0; c < 256; ++c)
        if (c != 'A' && c != 'B' && c != '*') {
            EXPECT_EQ(Rules::frequency(Square(c)), 0u) << c;
        }
}

TEST(Rules, CommentsBlankShortAndUnreadableLines) {
    // The remark is cut before a line is judged, so "# tile set" counts as blank and the rack size
    // comes from the second line.
    std::istringstream in("# tile set\n  8  # rack\nE 12 1 # the common vowel\n"
                          "   \n\t\nQ 1\nZ ten 10\nK -1 5\nE 13 2\nX 1 8\n");
    Rules::readRules(in);
    EXPECT_EQ(Rules::maxRackTiles(), 8);
    // A later line for the same tile replaces the earlier one.
    EXPECT_EQ(Rules::frequency('E'), 13u);
    EXPECT_EQ(Rules::score('E'), 2u);
    EXPECT_EQ(Rules::frequency('Q'), 0u) << "a line of three characters is ignored";
    EXPECT_EQ(Rules::frequency('Z'), 0u) << "a line whose numbers cannot be read is skipped";
    EXPECT_EQ(Rules::frequency('K'), 0u) << "a negative count is skipped";
    EXPECT_EQ(Rules::frequency('X'), 1u) << "reading goes on after a skipped line";
}

TEST(RulesDeathTest, RulesWithoutASignificantLine) {
    // The search for the rack size runs out of text and the assertion in readRules aborts, so this
    // test needs a build with assertions on.
    std::istringstream in("# nothing but a remark\n   \n");
    EXPECT_DEATH(Rules::readRules(in), "static void Rules::readRules\\(std::istream&\\): "
                                       "Assertion `getLine\\(in, line\\)' failed");
}

TEST(Rules, LayoutGeometryStartAndMultipliers) {
    // Row 7 starts at 7 * 15 = 105, so '3', '#', '+' and '2' fall on squares 105 to 108 and '*' on
    // 112. Digits multiply the word, '#' triples and '+' doubles the letter, and the star doubles
    // the word.
    std::string layout;
    for (int r = 0; r < 15; ++r)
        layout += (r == 7 ? std::string("3#+2...*.......") : std::string(15, '.')) + "\n";
    std::istringstream in(layout + "\n");
    Rules::readLayout(in);
    EXPECT_EQ(Rules::xsize(), 15);
    EXPECT_EQ(Rules::ysize(), 15) << "the trailing line of another length is ignored";
    EXPECT_EQ(Rules::numFields(), 225);
    EXPECT_EQ(Rules::startPos(), 112);
    EXPECT_EQ(Rules::wordMultiplier(112), 2u);
    EXPECT_EQ(Rules::letterMultiplier(112), 1u);
    EXPECT_EQ(Rules::wordMultiplier(105), 3u);
    EXPECT_EQ(Rules::letterMultiplier(106), 3u);
    EXPECT_EQ(Rules::letterMultiplier(107), 2u);
    EXPECT_EQ(Rules::wordMultiplier(108), 2u);
    EXPECT_EQ(Rules::up(), -15);
    EXPECT_EQ(Rules::down(), 15);
    EXPECT_EQ(14 + Rules::right(), 15) << "a step right from the last column lands on the next row";

    // Reading stops for good at "abc": the fifth line is five wide again but is not counted. The
    // star in the corner shows that the start square comes from the text and not from the middle
    // of the board.
    std::istringstream narrow("*....\n.....\n.....\nabc\n.....\n");
    Rules::readLayout(narrow);
    EXPECT_EQ(Rules::xsize(), 5);
    EXPECT_EQ(Rules::ysize(), 3) << "a line of another length ends the layout";
    EXPECT_EQ(Rules::up(), -5);
    EXPECT_EQ(Rules::startPos(), 0);
}

struct ShippedSet {
    const char* lexicon;
    unsigned tiles;
    unsigned pointsOfZ;
};

class ShippedRules : public ::testing::TestWithParam<ShippedSet> {};

TEST_P(ShippedRules, FullSetsWithTwoBlanksAndARackOfSeven) {
    loadShippedRules(GetParam().lexicon, "classic");
    unsigned total = 0;
    for (int c = 0; c < 256; ++c)
        total += Rules::frequency(Square(c));
    EXPECT_EQ(total, GetParam().tiles);
    EXPECT_EQ(Rules::frequency('*'), 2u);
    EXPECT_EQ(Rules::maxRackTiles(), 7);
    EXPECT_EQ(Rules::score('Z'), GetParam().pointsOfZ);
    for (int c = 'A'; c <= 'Z'; ++c)
        EXPECT_GT(Rules::frequency(Square(c)), 0u) << char(c);
}

// The lambda names the instances after their lexicon; GoogleTest takes only letters, digits and
// underscores in such a name.
INSTANTIATE_TEST_SUITE_P(Lexicons, ShippedRules,
                         ::testing::Values(ShippedSet{"fr_ods6", 102, 10}, ShippedSet{"us_owl2", 100, 10},
                                           ShippedSet{"en_csw12", 100, 10}),
                         [](const auto& info) { return std::string(info.param.lexicon); });

TEST(ShippedLayouts, BothAreSymmetricFifteenSquaresWithTheStarInTheCentre) {
    for (const char* layout : {"classic", "original"}) {
        loadShippedRules("us_owl2", layout);
        ASSERT_EQ(Rules::xsize(), 15) << layout;
        ASSERT_EQ(Rules::ysize(), 15) << layout;
        EXPECT_EQ(Rules::startPos(), 112) << layout;
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 15; ++c) {
                int p = r * 15 + c;
                // q is p mirrored in one diagonal, then in the other: p = 3 (row 0, column 3) is
                // compared with 45 (row 3, column 0) and 179 (row 11, column 14).
                for (int q : {c * 15 + r, (14 - c) * 15 + (14 - r)}) {
                    EXPECT_EQ(Rules::wordMultiplier(p), Rules::wordMultiplier(q)) << layout << " " << p;
                    EXPECT_EQ(Rules::letterMultiplier(p), Rules::letterMultiplier(q)) << layout << " " << p;
                }
            }
    }
    loadShippedRules("us_owl2", "classic");
    EXPECT_EQ(Rules::wordMultiplier(0), 3u);
    EXPECT_EQ(Rules::letterMultiplier(3), 2u);
    EXPECT_EQ(Rules::letterMultiplier(20), 3u);
}

TEST(Rules, FilesSavedWithCrlfReadAsTheirLinesAndPassTheChecks) {
    std::string bag = "# set\r\n\r\n7\r\nA 9 1\r\n* 2 0\r\n";
    std::string layout;
    for (int r = 0; r < 15; ++r)
        layout += (r == 7 ? std::string(".......*.......") : std::string(15, '+')) + "\r\n";
    // Checks and readers get the same text, so both have to drop the '\r' before they judge a
    // line; kept, it would make the rows 16 wide.
    EXPECT_EQ(Rules::rulesProblem(bag, "crlf.bag"), "");
    EXPECT_EQ(Rules::layoutProblem(layout, "crlf.layout"), "");
    loadRulesText(bag, layout);
    EXPECT_EQ(Rules::maxRackTiles(), 7);
    EXPECT_EQ(Rules::frequency('A'), 9u);
    EXPECT_EQ(Rules::frequency('*'), 2u);
    EXPECT_EQ(Rules::xsize(), 15);
    EXPECT_EQ(Rules::ysize(), 15);
    EXPECT_EQ(Rules::startPos(), 112);
    EXPECT_EQ(Rules::letterMultiplier(14), 2u) << "the '\\r' is no square of its own";
}
