#include "MoveCheck.h"

#include "Bot.h"
#include "BotMatch.h"
#include "Rules.h"
#include "TestLexicon.h"
#include "TestRules.h"
#include "Trie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using Failure = MoveCheck::Failure;

Pos at(int row, int col) {
    return row * 15 + col;
}

struct Case {
    const char* name;
    std::vector<Move> old; // tiles already on the board
    std::vector<Put> placed;
    Failure failure;
    const char* missing = "";
    std::vector<std::string> words = {}; // collected, in order
    int score = -1;                      // when accepted
};

// The classic board with the English tile set; a lexicon of a few words.
struct MoveCheckTest : TempAssets {
    void SetUp() override {
        loadShippedRules("us_owl2", "classic");
        TempAssets::SetUp();
        writeLexicon("few.trie", {"CAT", "CATS", "AT", "TA", "CA", "AS", "TT", "TACTICS"});
    }
};

} // namespace

TEST_F(MoveCheckTest, TheRulesInTheirOrderOnSmallBoards) {
    const Move cat = {Put(at(7, 7), 'C'), Put(at(7, 8), 'A'), Put(at(7, 9), 'T')};
    const Move ca = {Put(at(7, 7), 'C'), Put(at(7, 8), 'A')};
    const Case cases[] = {
        {"nothing placed", {}, {}, Failure::NoTile},
        {"off the board", {cat}, {Put(225, 'A')}, Failure::OffBoard},
        {"on an old tile", {cat}, {Put(at(7, 9), 'A')}, Failure::SquareTaken},
        {"two tiles on one square", {}, {Put(at(7, 7), 'A'), Put(at(7, 7), 'T')}, Failure::SquareTaken},
        {"not in one line", {}, {Put(at(7, 7), 'C'), Put(at(8, 8), 'A')}, Failure::NotAligned},
        {"a gap", {}, {Put(at(7, 7), 'C'), Put(at(7, 9), 'T')}, Failure::Gap},
        {"a gap filled by old tiles",
         {{Put(at(7, 7), 'A'), Put(at(7, 8), 'T')}},
         {Put(at(7, 6), 'C'), Put(at(7, 9), 'S')},
         Failure::None,
         "",
         {"CATS"},
         6},
        {"a gap beyond the old tiles",
         {{Put(at(7, 7), 'A'), Put(at(7, 8), 'T')}},
         {Put(at(7, 6), 'C'), Put(at(7, 10), 'S')},
         Failure::Gap},
        {"the first move off the star", {}, {Put(at(0, 0), 'A'), Put(at(0, 1), 'T')}, Failure::OffStar},
        {"one tile on the star: no word", {}, {Put(at(7, 7), 'A')}, Failure::None, "", {}, 0},
        {"not linked", {cat}, {Put(at(0, 0), 'A'), Put(at(0, 1), 'T')}, Failure::NotLinked},
        // Tiles that break several rules are told of the first one in the order above.
        {"off the star and not in one line",
         {},
         {Put(at(0, 0), 'A'), Put(at(1, 1), 'T')},
         Failure::NotAligned},
        {"off the star with a gap", {}, {Put(at(0, 0), 'A'), Put(at(0, 2), 'T')}, Failure::Gap},
        {"not linked and not a word", {cat}, {Put(at(0, 0), 'Q'), Put(at(0, 1), 'Q')}, Failure::NotLinked},
        // The square before the first column of a row is the last of the row above: no neighbour.
        {"the first column does not touch the row above",
         {cat, {Put(at(7, 14), 'S')}},
         {Put(at(8, 0), 'A'), Put(at(8, 1), 'T')},
         Failure::NotLinked},
        {"a word at the first column starts there",
         {cat, {Put(at(7, 14), 'C')}, {Put(at(9, 0), 'T')}},
         {Put(at(8, 0), 'A')},
         Failure::None,
         "",
         {"AT"},
         2},
        {"one tile counts as across, its words both ways",
         {ca, {Put(at(8, 9), 'A')}},
         {Put(at(7, 9), 'T')},
         Failure::None,
         "",
         {"CAT", "TA"},
         5 + 2},
        {"the first missing word is named",
         {ca, {Put(at(8, 9), 'Q')}},
         {Put(at(7, 9), 'Z')},
         Failure::UnknownWord,
         "CAZ",
         {"CAZ", "ZQ"}},
        {"a word at the last column stops there",
         {cat, {Put(at(6, 14), 'C')}, {Put(at(8, 0), 'S')}},
         {Put(at(7, 14), 'A')},
         Failure::None,
         "",
         {"CA"},
         (3 + 1) * 3},
        // Across TT on the star, and AT twice below two old A: three words, each scored.
        {"two cross words with the same letters",
         {{Put(at(6, 7), 'A'), Put(at(6, 8), 'A')}},
         {Put(at(7, 7), 'T'), Put(at(7, 8), 'T')},
         Failure::None,
         "",
         {"TT", "AT", "AT"},
         4 + 4 + 2},
        // The blank scores nothing; the star under it still doubles the word.
        {"a blank on the star",
         {},
         {Put(at(7, 6), 'C'), Put(at(7, 7), 'a', true), Put(at(7, 8), 'T')},
         Failure::None,
         "",
         {"CAT"},
         (3 + 0 + 1) * 2},
        // T A C T I C S from the star: the I on a double letter, the star doubles, 50 for the rack.
        {"a full rack",
         {},
         {Put(at(7, 7), 'T'), Put(at(7, 8), 'A'), Put(at(7, 9), 'C'), Put(at(7, 10), 'T'),
          Put(at(7, 11), 'I'), Put(at(7, 12), 'C'), Put(at(7, 13), 'S')},
         Failure::None,
         "",
         {"TACTICS"},
         (1 + 1 + 3 + 1 + 2 + 3 + 1) * 2 + 50},
    };
    Trie lexicon("few.trie");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board;
        for (const Move& m : c.old)
            board.apply(m);
        MoveCheck check(board, c.placed, &lexicon);
        EXPECT_EQ(check.check(), c.failure);
        EXPECT_EQ(check.missingWord(), c.missing);
        std::vector<std::string> words;
        for (const MoveCheck::Word& w : check.words())
            words.push_back(w.letters);
        EXPECT_EQ(words, c.words);
        if (c.failure != Failure::None) {
            EXPECT_TRUE(check.move().empty());
            continue;
        }
        EXPECT_EQ(check.score(), c.score);
        ASSERT_EQ(check.move().size(), c.placed.size());
        for (size_t i = 1; i < check.move().size(); ++i)
            EXPECT_LT(check.move()[i - 1].pos(), check.move()[i].pos());
        for (const Put& put : check.move())
            EXPECT_TRUE(put.tile() >= 'A' && put.tile() <= 'Z');
    }
}

TEST_F(MoveCheckTest, EachFailureHasItsMessageKey) {
    const std::pair<Failure, std::string> keys[] = {
        {Failure::NoTile, "human.player.one.letter"},
        {Failure::NotAligned, "human.player.letters.must.aligned"},
        {Failure::Gap, "human.player.letters.spaces"},
        {Failure::OffStar, "human.player.star.position"},
        {Failure::NotLinked, "human.player.link.letters"},
        {Failure::UnknownWord, "human.player.word.not.exist.format"},
        {Failure::OffBoard, ""},
        {Failure::SquareTaken, ""},
    };
    for (const auto& [failure, key] : keys) {
        EXPECT_EQ(MoveCheck::messageKeyOf(failure), key);
        EXPECT_STRNE(MoveCheck::logLineOf(failure), "");
    }
}

// Without a lexicon the words are collected and scored but never judged.
TEST_F(MoveCheckTest, WithoutALexiconNoWordIsMissing) {
    BoardModel board;
    MoveCheck check(board, {Put(at(7, 7), 'Q'), Put(at(7, 8), 'Q')}, nullptr);
    EXPECT_EQ(check.check(), Failure::None);
    EXPECT_EQ(check.score(), 40);
}

// Every placement the computer player scores on positions of played games, given
// to the check as a person's tiles on the same board: accepted, and scored exactly
// as the computer scored it (blanks, premiums under old tiles, cross words, the
// 50 of a full rack).
TEST_F(MoveCheckTest, APersonsMoveScoresWhatTheComputerScores) {
    std::istringstream bag(smallBag);
    Rules::readRules(bag);
    writeLexicon("random.trie", randomLexicon(11));
    Trie lexicon("random.trie");
    struct Judge : CandidateListener {
        const BoardModel* board = nullptr;
        const Trie* lexicon = nullptr;
        int placements = 0, blanks = 0, fullRacks = 0;
        void candidate(const Move& scanned, bool vertical, int score) override {
            Move move;
            for (const Put& put : scanned)
                move.push_back(Put(vertical ? Bot::rotatedPos(put.pos()) : put.pos(), put.tile(), put.joker));
            MoveCheck check(*board, move, lexicon);
            EXPECT_EQ(check.check(), Failure::None) << check.logLine();
            EXPECT_EQ(check.score(), score);
            ++placements;
            blanks += std::count_if(move.begin(), move.end(), [](const Put& p) { return p.joker; }) > 0;
            fullRacks += check.fullRack();
        }
    } judge;
    judge.lexicon = &lexicon;
    const std::vector<std::string> words = randomLexicon(11);
    {
        // Full racks are rare in play: the letters of a 7-letter word on the empty board.
        Bot bot("Bot", "random.trie", 4);
        bot.letters =
            *std::find_if(words.begin(), words.end(), [](const std::string& w) { return w.size() == 7; });
        BoardModel empty;
        judge.board = &empty;
        bot.generateCandidates(&judge);
    }
    for (long seed : {1L, 2L}) {
        srand48(seed);
        Bot first("First", "random.trie", 4);
        Bot second("Second", "random.trie", 3);
        BotMatch match({&first, &second});
        judge.board = &match.board();
        while (!match.over()) {
            Bot& bot = match.mover();
            if (match.turns() % 3 == 0) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " turn " + std::to_string(match.turns()));
                bot.generateCandidates(&judge);
                if (HasFailure()) return;
            }
            match.play(bot.getMove());
        }
    }
    EXPECT_GT(judge.placements, 1000);
    EXPECT_GT(judge.blanks, 0);
    EXPECT_GT(judge.fullRacks, 0);
}
