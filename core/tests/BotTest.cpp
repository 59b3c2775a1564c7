/*
 * Tests the bot's move search from three sides: small positions with results worked out by hand, a
 * comparison with an independent brute force, and the choice of a move by strength. Words and
 * boards are written as text, turned into moves and applied to a bot that has its own small
 * lexicon. A listener collects the candidates in the order they are scored and turns them back
 * into real board positions. Both searches name a placement by the same text key, which is what
 * makes their results comparable. The rules must be loaded before a position is built, since
 * positions depend on the board's width.
 */
#include "Bot.h"
#include "BotMatch.h"
#include "BruteForceMoves.h"
#include "Rules.h"
#include "StrengthChoice.h"
#include "TestLexicon.h"
#include "TestRules.h"
#include "TrieBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Put holds the letter in upper case and the blank as a separate flag: 'a' at row 4, column 4
// becomes position 4 * 15 + 4 = 64, letter 'A', blank.
Put tileAt(int row, int col, char c) {
    bool blank = std::islower(static_cast<unsigned char>(c)) != 0;
    return Put(row * Rules::xsize() + col, static_cast<Square>(std::toupper(static_cast<unsigned char>(c))),
               blank);
}

// A word as a move: lower case letters are blanks, '.' skips a square (a tile
// already there).
Move wordAt(int row, int col, bool across, const std::string& letters) {
    Move move;
    for (size_t k = 0; k < letters.size(); ++k) {
        if (letters[k] == '.') continue;
        int r = across ? row : row + static_cast<int>(k);
        int c = across ? col + static_cast<int>(k) : col;
        move.push_back(tileAt(r, c, letters[k]));
    }
    return move;
}

// Writes the board in the form the brute force reads: one string per row, '.' for an empty square
// and a lower case letter for a blank. The blank must stay visible, because it scores nothing in
// later words.
BoardText boardText(const BoardModel& board) {
    BoardText text(Rules::ysize(), std::string(Rules::xsize(), '.'));
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        if (board.empty(p)) continue;
        char c = static_cast<char>(board.at(p));
        text[p / Rules::xsize()][p % Rules::xsize()] =
            board.isJoker(p) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return text;
}

// The bot may lay B first and then A to its left, so the tiles are sorted to give one key for one
// placement, here "111:A 112:B". The format, with blanks in lower case, must stay equal to the one
// the brute force builds, or no key would match.
PlacementKey keyOf(Move move) {
    std::sort(move.begin(), move.end());
    PlacementKey key;
    for (const Put& put : move) {
        if (!key.empty()) key += ' ';
        char c = static_cast<char>(put.tile());
        key += std::to_string(put.pos()) + ':' +
               (put.joker ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c);
    }
    return key;
}

// The down pass reports its squares in rotated positions. The cross-check test uses rotatedPos to
// go from real to rotated and this function uses it to go back, so the mapping has to be its own
// inverse.
Move realMove(const Move& scanned, bool vertical) {
    Move move;
    for (const Put& put : scanned)
        move.push_back(Put(vertical ? Bot::rotatedPos(put.pos()) : put.pos(), put.tile(), put.joker));
    return move;
}

// Every candidate the bot scores, in order, in real positions.
struct Candidates : CandidateListener {
    struct Seen {
        PlacementKey key;
        bool vertical;
        int score;
        Move laid; // in the order laid
    };
    std::vector<Seen> seen;
    void candidate(const Move& move, bool vertical, int score) override {
        // Converts at once, so everything stored here, including the key, is in real positions.
        // The pass is kept beside it, because one placement can turn up in both passes.
        Move real = realMove(move, vertical);
        seen.push_back({keyOf(real), vertical, score, real});
    }
    const Seen* find(const PlacementKey& key) const {
        for (const Seen& s : seen)
            if (s.key == key) return &s;
        return nullptr;
    }
};

// Words sharing their starts and their ends (CAT, CATS, SCAT; TAB, TABS, STAB).
const std::vector<std::string> handMadeLexicon = {
    "AB",   "BA",  "AT",   "TA",  "CAT", "CATS", "SCAT",  "ACT", "ACTS", "TAB", "TABS", "BAT", "BATS",
    "STAB", "CAB", "CABS", "SAT", "AS",  "SCAB", "BASTE", "EAT", "TEA",  "SEA", "BE",   "EBB"};

struct HandMadePosition {
    std::vector<Move> board;
    std::string rack;
};

// Positions on handMadeLexicon, most with one or two blanks on the rack. The
// rules must be loaded first: the moves take the board's width.
std::vector<HandMadePosition> handMadePositions() {
    return {
        {{}, "ABCST*"},
        {{wordAt(7, 6, true, "CAT")}, "ABST"},
        {{wordAt(7, 6, true, "CAT")}, "AB*S"},
        {{wordAt(7, 6, true, "CAT")}, "**TE"},
        {{wordAt(7, 6, true, "CAT"), wordAt(8, 8, false, "AB")}, "ABCEST"},
        {{wordAt(7, 6, true, "cAt"), wordAt(3, 7, false, "SCAB")}, "BETAS*"},
        {{wordAt(7, 4, true, "TABS"), wordAt(7, 11, true, "SCAT")}, "AB*ET*"},
    };
}

class BotTest : public TempAssets {
  protected:
    void SetUp() override {
        loadShippedRules("us_owl2", "classic");
        TempAssets::SetUp();
    }

    // A bot on a lexicon of its own, holding the given rack.
    std::unique_ptr<Bot> makeBot(const std::vector<std::string>& words, const std::string& rack = "",
                                 int level = 4) {
        // The counter gives each lexicon of a test its own file name, so a second bot does not
        // overwrite the file of the first.
        std::string name = "lexicon" + std::to_string(++lexicons) + ".trie";
        writeLexicon(name, words);
        auto bot = std::make_unique<Bot>("Bot", name, level);
        bot->letters = rack;
        return bot;
    }

    Candidates candidatesOf(Bot& bot) {
        Candidates c;
        bot.generateCandidates(&c);
        return c;
    }

    // The bot's placements and scores against the brute force, on the position
    // `board` (which the bot has followed) with the bot's rack.
    std::map<PlacementKey, int> expectSameAsBruteForce(Bot& bot, const BoardModel& board,
                                                       const std::set<std::string>& words) {
        BoardText text = boardText(board);
        Candidates found = candidatesOf(bot);
        std::map<PlacementKey, int> botScores;
        std::set<std::pair<PlacementKey, bool>> perPass;
        for (const Candidates::Seen& s : found.seen) {
            // A single new tile can make a word both across and down, so its key may come once
            // from each pass. The same key twice within one pass is an error, and so is a
            // different score from the other pass.
            EXPECT_TRUE(perPass.insert({s.key, s.vertical}).second)
                << "produced twice in one pass: " << s.key;
            auto [it, inserted] = botScores.emplace(s.key, s.score);
            EXPECT_EQ(it->second, s.score) << "the two passes score " << s.key << " differently";
        }
        BruteForceResult expected = bruteForceMoves(text, bot.letters, words);
        EXPECT_TRUE(expected.inconsistent.empty());
        // The comparison runs in both directions: this loop catches placements that are illegal or
        // wrongly scored, the next one catches legal placements the bot did not produce.
        for (const auto& [key, score] : botScores) {
            auto it = expected.scores.find(key);
            if (it == expected.scores.end()) {
                ADD_FAILURE() << "not a legal placement: " << key << " rack " << bot.letters;
                continue;
            }
            EXPECT_EQ(score, it->second) << key << " rack " << bot.letters;
        }
        for (const auto& [key, score] : expected.scores) {
            EXPECT_EQ(botScores.count(key), 1u) << "missed: " << key << " rack " << bot.letters;
        }
        return expected.scores;
    }

    int lexicons = 0;
};

TEST_F(BotTest, EmptyBoardStartSquareIsTheOnlyAnchor) {
    auto bot = makeBot({"AB"}, "BA");
    Candidates c = candidatesOf(*bot);
    // On a board 15 wide the start square 112 is row 7, column 7, so 127 is the square below it
    // and 97 the square above.
    std::vector<std::pair<PlacementKey, bool>> order;
    for (const auto& s : c.seen)
        order.push_back({s.key, s.vertical});
    // Across first, then down; from the start square A first, then B with A to its left.
    std::vector<std::pair<PlacementKey, bool>> expected = {
        {"112:A 113:B", false}, {"111:A 112:B", false}, {"112:A 127:B", true}, {"97:A 112:B", true}};
    EXPECT_EQ(order, expected);
    // The start square doubles the word: (1 + 3) * 2.
    for (const auto& s : c.seen)
        EXPECT_EQ(s.score, 8) << s.key;
    EXPECT_EQ(bot->candidatesGenerated(), 4);
}

TEST_F(BotTest, AnchorAfterATileOnlyCompletesTheWordThroughIt) {
    auto bot = makeBot({"CAT", "AT"}, "AT");
    bot->apply({tileAt(7, 7, 'C')});
    Candidates c = candidatesOf(*bot);
    ASSERT_NE(c.find("113:A 114:T"), nullptr);
    EXPECT_EQ(c.find("113:A 114:T")->score, 5); // C 3 + A 1 + T 1, nothing under a premium
    // No other across placement is legal. AT in the row above the C would make AC or TC downwards,
    // in the row below CA or CT, and none of these is in the lexicon.
    for (const auto& s : c.seen)
        EXPECT_TRUE(s.vertical || s.key == "113:A 114:T") << s.key;
}

TEST_F(BotTest, EmptyRackHasNoCandidateAndPasses) {
    auto bot = makeBot({"AB"}, "");
    EXPECT_TRUE(bot->getMove().empty());
    EXPECT_EQ(bot->candidatesGenerated(), 0);
    EXPECT_EQ(bot->getScoreMove(), 0);
}

TEST_F(BotTest, TwoBlanksMakeEveryPlacementOnce) {
    auto bot = makeBot({"AB"}, "**");
    Candidates c = candidatesOf(*bot);
    std::vector<PlacementKey> keys;
    for (const auto& s : c.seen)
        keys.push_back(s.key);
    // Blank A on the start square then blank B to its right, and blank B on the
    // start square then blank A to its left: two placements, on other squares.
    EXPECT_EQ(keys, (std::vector<PlacementKey>{"112:a 113:b", "111:a 112:b", "112:a 127:b", "97:a 112:b"}));
}

// Scores as a person's move is scored: every letter of the main word inside the
// word premium of the new tiles.
TEST_F(BotTest, ScoresFollowThePersonsRules) {
    struct Case {
        const char* what;
        std::vector<std::string> words;
        std::vector<Move> board;
        std::string rack;
        PlacementKey placement;
        int score;
    };
    // Square 64 is row 4, column 4, a double word, and the lone Z only covers the start square. In
    // the third case the main word AT gives (1 + 1) * 2 = 4 and the cross word cAT (0 + 1 + 1) * 2
    // = 4, together 8. In the last case one of seven one-point letters is doubled, which gives 8,
    // the start square makes it 16, and the full rack adds 50 for 66.
    const std::vector<Case> cases = {
        {"old letters of the main word inside the new tile's double word",
         {"CAT"},
         {wordAt(7, 7, true, "Z"), wordAt(4, 5, true, "AT")},
         "C",
         "64:C",
         (3 + 1 + 1) * 2},
        {"old tile on a double word counts once at face value",
         {"CAT", "CATS"},
         {wordAt(7, 7, true, "CAT")},
         "S",
         "115:S",
         3 + 1 + 1 + 1},
        {"a cross word through an old blank: the blank adds nothing",
         {"AT", "CAT"},
         {wordAt(7, 7, true, "Z"), wordAt(3, 4, true, "c"), wordAt(5, 4, true, "T")},
         "AT",
         "64:A 65:T",
         (1 + 1) * 2 + (0 + 1 + 1) * 2},
        {"a new blank on a double word: nothing in either word, the premium in both",
         {"AT", "CAT"},
         {wordAt(7, 7, true, "Z"), wordAt(3, 4, true, "C"), wordAt(5, 4, true, "T")},
         "*T",
         "64:a 65:T",
         (0 + 1) * 2 + (3 + 0 + 1) * 2},
        {"a new blank on a triple letter",
         {"AT"},
         {wordAt(7, 7, true, "Z"), wordAt(5, 6, true, "T")},
         "*",
         "80:a",
         0 + 1},
        {"a full rack adds 50 once",
         {"RETAINS"},
         {},
         "AEINRST",
         "112:R 113:E 114:T 115:A 116:I 117:N 118:S",
         (7 + 1) * 2 + 50},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto bot = makeBot(k.words, k.rack);
        for (const Move& m : k.board)
            bot->apply(m);
        Candidates c = candidatesOf(*bot);
        const Candidates::Seen* s = c.find(k.placement);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->score, k.score);
    }
}

TEST_F(BotTest, ChoiceByStrength) {
    struct Case {
        int level;
        std::vector<int> scores; // in the order the candidates come
        int played;              // index of the candidate played
    };
    // T is the bound a score must stay below. The values noted here fit best * (level + 1) / 6
    // rounded down: 60 at level 4 gives 50, 20 gives 16. The expected choice follows the order of
    // arrival: a new lowest score resets it, and a later score replaces it when it is higher but
    // still below T. For 6, 30, 9, 10, 4, 7, 8 with T = 10 the choice goes 6, 9, 4, 7, 8, so the 9
    // seen before the lowest is forgotten.
    const std::vector<Case> cases = {
        {0, {7}, 0},
        {2, {7}, 0},
        {4, {7}, 0},          // a single candidate is both best and worst
        {4, {12, 30, 60}, 1}, // T = 50
        {0, {12, 30, 60}, 0}, // T = 10: nothing between 12 and 10, the lowest
        {4, {20, 5, 18}, 1},  // T = 16: the 5 resets, the 18 is not below 16
        {4, {20, 18, 5}, 2},
        {4, {5, 10, 18}, 1},             // T = 15
        {1, {6, 30, 9, 10, 4, 7, 8}, 6}, // T = 10: the 4 resets, then 7 and 8 climb
        {3, {60, 30, 39, 40, 41}, 2},    // T = 40: 40 is not below it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level) + ", case " + std::to_string(&k - cases.data()));
        CandidateRecord record;
        // Each candidate gets its own square, so no two of them are the same placement.
        for (size_t i = 0; i < k.scores.size(); ++i)
            record.add({Put(static_cast<Pos>(10 * i), 'A')}, false, k.scores[i]);
        StrengthChoice choice = chooseByStrength(record, k.level);
        EXPECT_EQ(choice.score, k.scores[k.played]);
        EXPECT_EQ(choice.index, static_cast<size_t>(k.played));
    }
}

TEST_F(BotTest, EqualScoresGoToTheGreaterTiles) {
    // Level 4, M = 40, T = 33: both 20s come after the lowest (3) and are below T.
    for (bool greaterFirst : {true, false}) {
        Move low = {Put(5, 'A')};
        Move top = {Put(6, 'A')};
        Move greater = {Put(30, 'B')};
        // This move has more tiles and even a Z, yet it must lose: the first tiles decide, and B
        // on square 30 is greater than A on the same square. Running both orders shows that
        // arrival does not settle a tie.
        Move lesser = {Put(30, 'A'), Put(31, 'Z')};
        std::vector<std::pair<Move, int>> order = {{low, 3},
                                                   {greaterFirst ? greater : lesser, 20},
                                                   {greaterFirst ? lesser : greater, 20},
                                                   {top, 40}};
        CandidateRecord record;
        for (auto& [m, s] : order)
            record.add(m, false, s);
        StrengthChoice choice = chooseByStrength(record, 4);
        ASSERT_NE(choice.index, StrengthChoice::none);
        EXPECT_EQ(choice.score, 20);
        EXPECT_EQ(record.realMove(choice.index), greater);
    }
}

TEST_F(BotTest, AStoppedSearchEndsAtOnceAndLeavesTheBotWhole) {
    for (const HandMadePosition& k : handMadePositions()) {
        SCOPED_TRACE("rack " + k.rack);
        auto bot = makeBot(handMadeLexicon, k.rack);
        auto twin = makeBot(handMadeLexicon, k.rack);
        for (const Move& m : k.board) {
            bot->apply(m);
            twin->apply(m);
        }
        std::atomic<bool> stop{true};
        // The flag is already set when the search starts, so the bot must notice it before
        // producing a single candidate.
        bot->stopSearchOn(&stop);
        bot->getMove();
        EXPECT_EQ(bot->candidatesGenerated(), 0) << "stopped before its first anchor";
        stop = false;
        const Move move = bot->getMove();
        // The twin was never stopped, so equal moves show that the broken-off search left nothing
        // behind. The twin searches in this line, which must come before its score and count are
        // read below.
        EXPECT_EQ(move, twin->getMove());
        EXPECT_EQ(bot->getScoreMove(), twin->getScoreMove());
        EXPECT_EQ(bot->candidatesGenerated(), twin->candidatesGenerated());
        // Guards against an empty comparison: two bots that find nothing would also agree.
        EXPECT_GT(twin->candidatesGenerated(), 0);
    }
}

TEST_F(BotTest, CrossChecksAfterAVerticalWord) {
    const std::vector<std::string> list = {"CAT", "SCAT", "CATS", "AT", "TA", "TI", "IT",
                                           "ET",  "AE",   "EA",   "BA", "OC", "CH"};
    const std::set<std::string> words(list.begin(), list.end());
    // Builds the expected mask straight from the word list: a letter is allowed if the tiles
    // before it, the letter and the tiles after it form a listed word. With before empty and after
    // "C", only OC fits, so the mask holds just O.
    auto allowed = [&](const std::string& before, const std::string& after) {
        uint32_t set = 0;
        for (int c = 'A'; c <= 'Z'; ++c)
            if (words.count(before + static_cast<char>(c) + after))
                set |= TrieNode::bitOf(static_cast<Square>(c));
        return set;
    };
    auto lettersOf = [](uint32_t set) {
        std::string s;
        for (int c = 'A'; c <= 'Z'; ++c)
            if (set & TrieNode::bitOf(static_cast<Square>(c))) s += static_cast<char>(c);
        return s;
    };
    auto bot = makeBot(list);
    bot->apply(wordAt(6, 7, false, "CAT"));
    const int w = Rules::xsize();
    const char* tiles = "CAT";
    for (int k = 0; k < 3; ++k) {
        int row = 6 + k;
        std::string t(1, tiles[k]);
        SCOPED_TRACE("beside " + t);
        // The flag true asks about the word running across the board, so the square is passed in
        // rotated form. For the A of CAT the left side allows B, E and T (BA, EA, TA), and the
        // right side E and T (AE, AT).
        EXPECT_EQ(lettersOf(bot->crossCheck(Bot::rotatedPos(row * w + 6), true)), lettersOf(allowed("", t)));
        EXPECT_EQ(lettersOf(bot->crossCheck(Bot::rotatedPos(row * w + 8), true)), lettersOf(allowed(t, "")));
        // Nothing above or below these squares: every letter stays allowed down.
        EXPECT_EQ(bot->crossCheck(row * w + 6, false), ~0u);
    }
    // Above the column the word would be ?CAT and below it CAT?, so S is the only answer in both
    // places, through SCAT and CATS.
    EXPECT_EQ(lettersOf(bot->crossCheck(5 * w + 7, false)), "S");
    EXPECT_EQ(lettersOf(bot->crossCheck(9 * w + 7, false)), "S");
    EXPECT_EQ(bot->crossCheck(Bot::rotatedPos(5 * w + 7), true), ~0u);
    EXPECT_EQ(bot->crossCheck(Bot::rotatedPos(0), true), ~0u);

    // A second word that joins the first: the square between them now needs a
    // letter that makes a word of both runs.
    bot->apply(wordAt(10, 7, false, "IT"));
    EXPECT_EQ(lettersOf(bot->crossCheck(9 * w + 7, false)), "");  // CAT?IT is no word
    EXPECT_EQ(lettersOf(bot->crossCheck(12 * w + 7, false)), ""); // IT? is no word
}

TEST_F(BotTest, SameAsBruteForceOnHandMadePositions) {
    const std::vector<std::string>& list = handMadeLexicon;
    const std::set<std::string> words(list.begin(), list.end());
    for (const HandMadePosition& k : handMadePositions()) {
        SCOPED_TRACE("rack " + k.rack);
        auto bot = makeBot(list, k.rack);
        BoardModel board;
        for (const Move& m : k.board) {
            board.apply(m);
            bot->apply(m);
        }
        expectSameAsBruteForce(*bot, board, words);
    }
}

// Real positions from games between bots on a dense random lexicon; at every
// turn the mover's own rack, the rack with one blank, and the rack with two.
TEST_F(BotTest, SameAsBruteForceOnPlayedGames) {
    std::istringstream bag(smallBag);
    Rules::readRules(bag);
    const std::vector<std::string> list = randomLexicon(2024);
    const std::set<std::string> words(list.begin(), list.end());
    int positions = 0;
    for (long seed : {1L, 2L}) {
        // The bag draws from this generator, so a fixed seed gives the same racks in every run.
        srand48(seed);
        auto first = makeBot(list, "", 4);
        auto second = makeBot(list, "", 2);
        BotMatch match({first.get(), second.get()});
        while (!match.over()) {
            Bot& bot = match.mover();
            const std::string rack = bot.letters;
            SCOPED_TRACE("seed " + std::to_string(seed) + " turn " + std::to_string(match.turns()) +
                         " rack " + rack);
            std::map<PlacementKey, int> legal = expectSameAsBruteForce(bot, match.board(), words);
            // On every third turn the same board is also tried with blanks, since a blank can
            // stand for any letter and multiplies the placements. The letters are cut to five and
            // three, and substr simply returns fewer when the rack is nearly empty.
            if (match.turns() % 3 == 0) {
                std::string letters = rack;
                letters.erase(std::remove(letters.begin(), letters.end(), '*'), letters.end());
                bot.letters = "*" + letters.substr(0, 5);
                expectSameAsBruteForce(bot, match.board(), words);
                bot.letters = "**" + letters.substr(0, 3);
                expectSameAsBruteForce(bot, match.board(), words);
                // The real rack must be back before getMove, because the move is looked up in the
                // placements found for that rack and is then played in the match.
                bot.letters = rack;
            }
            Move move = bot.getMove();
            if (!move.empty()) {
                auto it = legal.find(keyOf(move));
                ASSERT_NE(it, legal.end());
                EXPECT_EQ(it->second, bot.getScoreMove());
            }
            match.play(move);
            ++positions;
            // A fatal assertion inside a called function leaves only that function, so the test
            // has to look for it here and stop by itself.
            if (HasFatalFailure()) return;
        }
    }
    // Makes sure the games lasted long enough for the comparison to mean something.
    EXPECT_GT(positions, 20);
}

} // namespace
