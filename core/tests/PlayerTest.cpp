/*
 * Exercises the rack and score handling of the Player base class through a stub seat. Draws and
 * scores land both in the player and in the GameRecord found through the global slot, so the
 * fixture installs a fresh record before each test and takes it out afterwards. In a replay,
 * scores come from the record's saved list and the seat is not asked.
 */
#include "Player.h"
#include "BagModel.h"
#include "GameRecord.h"
#include "TestRules.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A seat whose move score the test sets, and which counts rack redraws.
struct FakePlayer : Player {
    int moveScore = 0;
    int scoreAsked = 0;
    int redraws = 0;
    std::string getType() override { return "Bot"; }
    void apply(const Move&) override {}
    Move getMove() override { return {}; }
    int getScoreMove() override {
        ++scoreAsked;
        return moveScore;
    }
    int getBotLevel() override { return 0; }
    std::string getDictName() override { return "us_owl2.trie"; }
    void displayTilesFromLetters() override { ++redraws; }
};

struct PlayerTest : ::testing::Test {
    GameRecord game;
    void SetUp() override {
        loadShippedRules();
        GameRecord::setInstance(&game);
        // A fixed seed makes drand48-family draws repeat from run to run.
        srand48(11);
    }
    void TearDown() override { GameRecord::setInstance(nullptr); }
};

} // namespace

TEST_F(PlayerTest, LoseTileTakesTheLetterOrABlank) {
    struct Case {
        Square tile;
        bool joker;
        // From "AE*": a lower-case 'e' takes the E, a joker takes the blank even though an E is
        // there, and a Z not on the rack falls back to the blank.
        const char* left;
    } cases[] = {{'e', false, "A*"}, {'E', true, "AE"}, {'Z', false, "AE"}, {'A', false, "E*"}};
    for (const Case& c : cases) {
        FakePlayer p;
        p.letters = "AE*";
        p.loseTile(c.tile, c.joker);
        EXPECT_EQ(p.letters, c.left) << c.tile << " joker=" << c.joker;
    }
    FakePlayer p;
    p.letters = "AE";
    // With neither the letter nor a blank the assertion aborts. The pattern holds the function
    // signature as the compiler prints it, so renaming or changing loseTile, or building with
    // NDEBUG, breaks this check.
    EXPECT_DEATH(p.loseTile('Z', false),
                 "virtual void Player::loseTile\\(Square, bool\\): Assertion `p != string::npos' failed");
}

TEST_F(PlayerTest, CompletePlayerTilesFillsTheRackAndRecordsEveryDraw) {
    BagModel bag;
    FakePlayer a, b;
    a.completePlayerTiles(&bag);
    b.completePlayerTiles(&bag);
    EXPECT_EQ(a.numLetters(), 7);
    EXPECT_EQ(b.numLetters(), 7);
    ASSERT_EQ(game.lettersDrawed.size(), 14u);
    // Draws are recorded in order: the first player's seven, then the second's.
    EXPECT_EQ(std::string(game.lettersDrawed.begin(), game.lettersDrawed.end()), a.letters + b.letters);
    EXPECT_TRUE(game.moves.empty());
    EXPECT_TRUE(game.scores.empty());
    EXPECT_EQ(a.redraws, 0);
}

TEST_F(PlayerTest, RefillStopsWhenTheBagRunsOutAndRedrawsTheRack) {
    BagModel bag;
    FakePlayer drain;
    // The drain seat's rack grows well past seven, since a single draw has no rack limit.
    while (bag.nbTilesLeft() > 3)
        drain.drawPlayerTile(&bag);
    FakePlayer p;
    p.letters = "ABCDE";
    p.completePlayerTiles(&bag);
    EXPECT_EQ(p.numLetters(), 7);
    // Five letters take two of the three tiles left, which leaves one for the second refill: 5 + 1
    // = 6, and the bag is empty.
    EXPECT_EQ(bag.nbTilesLeft(), 1);
    EXPECT_EQ(p.redraws, 0);
    p.letters = "ABCDE";
    p.completePlayerTiles(&bag);
    EXPECT_EQ(p.numLetters(), 6);
    EXPECT_EQ(p.redraws, 1) << "an empty bag still refreshes the rack view";
}

TEST_F(PlayerTest, ScoresAndCumulativeHistory) {
    FakePlayer p;
    EXPECT_EQ(p.getLastCumulHistory(), 0);
    p.moveScore = 12;
    p.updateScore();
    p.updatePassScore();
    p.moveScore = 30;
    p.updateScore();
    EXPECT_EQ(p.history, (std::vector<int>{12, 0, 30}));
    // A pass repeats the running total, keeping both lists the same length: 12, 12 + 0, 12 + 30.
    EXPECT_EQ(p.cumulHistory, (std::vector<int>{12, 12, 42}));
    EXPECT_EQ(p.score, 42);
    EXPECT_EQ(p.getLastCumulHistory(), 42);
    EXPECT_EQ(game.scores, (std::vector<int>{12, 0, 30}));
}

TEST_F(PlayerTest, ReplayTakesTheSavedScoresWithoutAskingTheSeat) {
    FakePlayer p;
    // A score that would show in the history if the seat were asked.
    p.moveScore = 99;
    game.restoring = true;
    // Taken from the front, one per turn, and a pass uses up its entry too: 17, 5 for the pass,
    // then 0, for a total of 22.
    game.replayScores = {17, 5, 0};
    p.updateScore();
    p.updatePassScore();
    p.updateScore();
    EXPECT_EQ(p.scoreAsked, 0);
    EXPECT_EQ(p.history, (std::vector<int>{17, 5, 0}));
    EXPECT_EQ(p.score, 22);
    EXPECT_TRUE(game.replayScores.empty());
    EXPECT_EQ(game.scores, (std::vector<int>{17, 5, 0}));
}
