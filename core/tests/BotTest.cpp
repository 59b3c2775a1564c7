#include "Bot.h"
#include "BotMatch.h"
#include "BruteForceMoves.h"
#include "Rules.h"
#include "StrengthChoice.h"
#include "TestLexicon.h"
#include "TestRules.h"
#include "TrieBuilder.h"
#include "WordStarts.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The child offset of a node word: bits 8-29, signed.
int32_t childOffset(uint32_t word) {
    return static_cast<int32_t>(word << 2) >> 10;
}

// A built lexicon with its sibling runs laid in the opposite order, the root
// alone staying where every file keeps it. The builder lays each run after the
// nodes that point at it, so no lexicon it makes ever points backwards, yet the
// format allows a run before its parents (it may be shared by several) and the
// bot must read such a file just the same. Reversing the runs keeps every node
// word and every stored string, and makes every offset below the root negative.
std::vector<uint32_t> childrenBeforeParents(const std::vector<uint32_t>& file) {
    const size_t size = file.size();
    std::vector<std::pair<size_t, size_t>> runs; // [first, end) in file order
    for (size_t start = 2, i = 2; i < size; ++i)
        if (file[i] >> 31) {
            runs.push_back({start, i + 1});
            start = i + 1;
        }
    std::vector<size_t> moved(size, 0); // new index of each node word
    moved[1] = 1;
    size_t next = 2;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        for (size_t i = run->first; i < run->second; ++i)
            moved[i] = next++;
    EXPECT_EQ(next, size) << "the file ends inside a run";
    std::vector<uint32_t> out(size);
    out[0] = file[0];
    for (size_t i = 1; i < size; ++i) {
        uint32_t word = file[i];
        if (int32_t offset = childOffset(word)) {
            size_t target = static_cast<size_t>(static_cast<int64_t>(i) + offset);
            int64_t relaid = static_cast<int64_t>(moved[target]) - static_cast<int64_t>(moved[i]);
            word = (word & ~(0x3FFFFFu << 8)) | ((static_cast<uint32_t>(relaid) & 0x3FFFFFu) << 8);
        }
        out[moved[i]] = word;
    }
    return out;
}

void writeWords(const fs::path& path, const std::vector<uint32_t>& words) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    EXPECT_TRUE(out.good()) << path;
}

// Walks two lexicons side by side below `a` and `b`, expecting the same letters,
// terminal bits and run lengths at every node reached by the same letters; the
// number of stored strings found below.
size_t expectSameStrings(const TrieNode* a, const TrieNode* b, std::string& path) {
    size_t strings = 0;
    const TrieNode* x = a->firstChild();
    const TrieNode* y = b->firstChild();
    for (; x && y; x = x->nextSibling(), y = y->nextSibling()) {
        path.push_back(static_cast<char>(x->letter()));
        EXPECT_EQ(x->letter(), y->letter()) << path;
        EXPECT_EQ(x->isTerminal(), y->isTerminal()) << path;
        strings += x->isTerminal() + expectSameStrings(x, y, path);
        path.pop_back();
    }
    EXPECT_EQ(x == nullptr, y == nullptr) << "runs of different lengths below \"" << path << '"';
    return strings;
}

// Two bots holding the same rack on the same position: the same candidates in
// the same order with the same scores, and the same move chosen (in `move`);
// `found` counts the candidates.
void expectSameSearch(Bot& a, Bot& b, Move& move, size_t& found) {
    Candidates ca, cb;
    a.generateCandidates(&ca);
    b.generateCandidates(&cb);
    found += ca.seen.size();
    ASSERT_EQ(ca.seen.size(), cb.seen.size()) << "rack " << a.letters;
    for (size_t i = 0; i < ca.seen.size(); ++i) {
        const Candidates::Seen& x = ca.seen[i];
        const Candidates::Seen& y = cb.seen[i];
        EXPECT_EQ(x.key, y.key) << "candidate " << i;
        EXPECT_EQ(x.vertical, y.vertical) << x.key;
        EXPECT_EQ(x.score, y.score) << x.key;
        EXPECT_TRUE(x.laid == y.laid) << x.key << " laid in another order";
    }
    move = a.getMove();
    EXPECT_TRUE(move == b.getMove()) << "rack " << a.letters;
    EXPECT_EQ(a.getScoreMove(), b.getScoreMove()) << "rack " << a.letters;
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
            EXPECT_TRUE(perPass.insert({s.key, s.vertical}).second)
                << "produced twice in one pass: " << s.key;
            auto [it, inserted] = botScores.emplace(s.key, s.score);
            EXPECT_EQ(it->second, s.score) << "the two passes score " << s.key << " differently";
        }
        BruteForceResult expected = bruteForceMoves(text, bot.letters, words);
        EXPECT_TRUE(expected.inconsistent.empty());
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

TEST_F(BotTest, CrossChecksAfterAVerticalWord) {
    const std::vector<std::string> list = {"CAT", "SCAT", "CATS", "AT", "TA", "TI", "IT",
                                           "ET",  "AE",   "EA",   "BA", "OC", "CH"};
    const std::set<std::string> words(list.begin(), list.end());
    auto allowed = [&](const std::string& before, const std::string& after) {
        LetterSet set;
        for (int c = 'A'; c <= 'Z'; ++c)
            if (words.count(before + static_cast<char>(c) + after)) set[c] = true;
        return set;
    };
    auto lettersOf = [](const LetterSet& set) {
        std::string s;
        for (int c = 'A'; c <= 'Z'; ++c)
            if (set[c]) s += static_cast<char>(c);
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
        EXPECT_EQ(lettersOf(bot->crossCheck(Bot::rotatedPos(row * w + 6), true)), lettersOf(allowed("", t)));
        EXPECT_EQ(lettersOf(bot->crossCheck(Bot::rotatedPos(row * w + 8), true)), lettersOf(allowed(t, "")));
        // Nothing above or below these squares: every letter stays allowed down.
        EXPECT_TRUE(bot->crossCheck(row * w + 6, false).all());
    }
    EXPECT_EQ(lettersOf(bot->crossCheck(5 * w + 7, false)), "S");
    EXPECT_EQ(lettersOf(bot->crossCheck(9 * w + 7, false)), "S");
    EXPECT_TRUE(bot->crossCheck(Bot::rotatedPos(5 * w + 7), true).all());
    EXPECT_TRUE(bot->crossCheck(Bot::rotatedPos(0), true).all());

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
            if (match.turns() % 3 == 0) {
                std::string letters = rack;
                letters.erase(std::remove(letters.begin(), letters.end(), '*'), letters.end());
                bot.letters = "*" + letters.substr(0, 5);
                expectSameAsBruteForce(bot, match.board(), words);
                bot.letters = "**" + letters.substr(0, 3);
                expectSameAsBruteForce(bot, match.board(), words);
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
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(positions, 20);
}

// A lexicon whose child runs lie before their parents holds the same strings,
// and the bot must find the same moves on it: its start-of-word marking then
// has to go over the file more than once.
TEST_F(BotTest, ChildrenBeforeParentsFindTheSameMoves) {
    // Writes the list twice, as built and relaid, checks the relaid file and
    // returns it.
    auto writeBoth = [&](const std::vector<std::string>& list, const std::string& base) {
        std::string error;
        EXPECT_TRUE(writeTrieFile((dir / "assets" / (base + "-forward.trie")).string(), list, error))
            << error;
        const std::vector<uint32_t> relaid = childrenBeforeParents(buildTrie(list));
        size_t backwards = 0;
        for (size_t i = 2; i < relaid.size(); ++i) {
            EXPECT_LE(childOffset(relaid[i]), 0) << base << " node " << i;
            backwards += childOffset(relaid[i]) < 0;
        }
        EXPECT_GT(backwards, list.size()) << base;
        EXPECT_TRUE(verifyTrie(relaid, list, error)) << base << ": " << error;
        writeWords(dir / "assets" / (base + "-backward.trie"), relaid);
    };

    const std::vector<std::string>& list = handMadeLexicon;
    writeBoth(list, "hand");
    ASSERT_FALSE(HasFailure());
    {
        Trie forward("hand-forward.trie");
        Trie backward("hand-backward.trie");
        size_t stored = 0; // each word once plain and once per split
        for (const std::string& w : list)
            stored += w.size();
        std::string path;
        EXPECT_EQ(expectSameStrings(forward.root(), backward.root(), path), stored);
        // Every word, its starts, and every one-letter change of it.
        const std::set<std::string> words(list.begin(), list.end());
        for (const std::string& w : list)
            for (size_t k = 0; k < w.size(); ++k) {
                EXPECT_EQ(backward.contains(w.substr(0, k + 1)), words.count(w.substr(0, k + 1)) == 1) << w;
                std::string changed = w;
                for (char c = 'A'; c <= 'Z'; ++c) {
                    changed[k] = c;
                    EXPECT_EQ(backward.contains(changed), forward.contains(changed)) << changed;
                    EXPECT_EQ(backward.contains(changed), words.count(changed) == 1) << changed;
                }
            }
    }

    // The word-start marks of both layouts against their definition: a whole word
    // ends at or below the node through letters alone (never the separator).
    for (const char* file : {"hand-forward.trie", "hand-backward.trie"}) {
        Trie trie(file);
        const WordStarts marks(trie);
        std::function<bool(const TrieNode*)> startsWord = [&](const TrieNode* n) {
            if (n != trie.root() && n->isTerminal()) return true;
            for (const TrieNode* c = n->firstChild(); c; c = c->nextSibling())
                if (c->letter() != '#' && startsWord(c)) return true;
            return false;
        };
        size_t markedNodes = 0;
        for (size_t i = 0; i + 1 < trie.length() / sizeof(TrieNode); ++i) {
            EXPECT_EQ(marks.marked(i), startsWord(trie.root() + i)) << file << " node " << i;
            markedNodes += marks.marked(i);
        }
        EXPECT_GT(markedNodes, list.size()) << file;
    }

    for (const HandMadePosition& k : handMadePositions()) {
        SCOPED_TRACE("rack " + k.rack);
        Bot forward("Bot", "hand-forward.trie", 4);
        Bot backward("Bot", "hand-backward.trie", 4);
        for (const Move& m : k.board) {
            forward.apply(m);
            backward.apply(m);
        }
        forward.letters = backward.letters = k.rack;
        Move move;
        size_t found = 0;
        expectSameSearch(forward, backward, move, found);
        EXPECT_GT(found, 0u);
    }

    // A whole game on a dense lexicon, where many more nodes start no word:
    // at every turn the mover and a bot on the relaid file that follows the same
    // game, with the mover's rack and, every third turn, with one blank in it.
    std::istringstream bag(smallBag);
    Rules::readRules(bag);
    const std::vector<std::string> random = randomLexicon(7);
    writeBoth(random, "random");
    ASSERT_FALSE(HasFailure());
    srand48(3);
    Bot first("First", "random-forward.trie", 4);
    Bot second("Second", "random-forward.trie", 1);
    Bot firstTwin("First", "random-backward.trie", 4);
    Bot secondTwin("Second", "random-backward.trie", 1);
    BotMatch match({&first, &second});
    size_t found = 0;
    while (!match.over()) {
        Bot& bot = match.mover();
        Bot& twin = &bot == &first ? firstTwin : secondTwin;
        const std::string rack = bot.letters;
        SCOPED_TRACE("turn " + std::to_string(match.turns()) + " rack " + rack);
        Move move;
        if (match.turns() % 3 == 0) {
            std::string letters = rack;
            letters.erase(std::remove(letters.begin(), letters.end(), '*'), letters.end());
            bot.letters = twin.letters = "*" + letters.substr(0, 5);
            expectSameSearch(bot, twin, move, found);
            bot.letters = rack;
        }
        twin.letters = rack;
        expectSameSearch(bot, twin, move, found);
        if (HasFatalFailure()) return;
        match.play(move);
        if (!move.empty()) {
            firstTwin.apply(move);
            secondTwin.apply(move);
        }
    }
    EXPECT_GT(match.turns(), 20);
    EXPECT_GT(found, 1000u);
}

} // namespace

TEST_F(BotTest, WordStartsAreStoredBesideTheCopyAndRefusedWhenDamaged) {
    // A computer player's marks are worked out once per lexicon copy and read back
    // by the next process; stored marks that are damaged, cut short or belong to
    // an earlier copy are never used.
    writeLexicon("starts.trie", randomLexicon(7));
    const fs::path file = dir / "home" / "starts.trie.starts";
    {
        Trie trie("starts.trie");
        EXPECT_EQ(WordStarts::stored(trie, "starts.trie"), nullptr) << "nothing stored yet";
        auto made = WordStarts::of(trie, "starts.trie");
        ASSERT_TRUE(fs::exists(file));
        auto read = WordStarts::stored(trie, "starts.trie");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, WordStarts(trie));
        EXPECT_EQ(*read, *made);

        const auto size = fs::file_size(file);
        {
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekg(-1, std::ios::end);
            char last = char(bytes.get());
            bytes.seekp(-1, std::ios::end);
            bytes.put(char(last ^ 0x10)); // one mark flipped
        }
        EXPECT_EQ(WordStarts::stored(trie, "starts.trie"), nullptr) << "a flipped mark fails the checksum";
        fs::resize_file(file, size - 8);
        EXPECT_EQ(WordStarts::stored(trie, "starts.trie"), nullptr) << "cut short";
    }
    // A new asset makes a new copy: the marks of the earlier one are not its.
    auto before = fs::last_write_time(dir / "home" / "starts.trie");
    writeLexicon("starts.trie", randomLexicon(8));
    fs::last_write_time(dir / "assets" / "starts.trie", before + std::chrono::seconds(5));
    Trie renewed("starts.trie");
    EXPECT_EQ(WordStarts::stored(renewed, "starts.trie"), nullptr);
    EXPECT_EQ(*WordStarts::of(renewed, "starts.trie"), WordStarts(renewed));
    auto read = WordStarts::stored(renewed, "starts.trie");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, WordStarts(renewed));
}
