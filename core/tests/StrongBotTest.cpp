// The two strengths above the five: the Expert's best score, the Champion's
// equity (score plus the worth of the tiles kept) with its exchanges and its
// end game, on positions made by hand; and the leave file they read.
#include "BagModel.h"
#include "Bot.h"
#include "LeaveValues.h"
#include "Rules.h"
#include "TestLexicon.h"
#include "TestRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

// A 15 x 15 board of plain squares but the start (7,7) and the given premiums.
std::string layoutWith(const std::map<std::pair<int, int>, char>& premiums) {
    std::string text;
    for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 15; ++col) {
            auto found = premiums.find({row, col});
            text += row == 7 && col == 7 ? '*' : found == premiums.end() ? '.' : found->second;
        }
        text += '\n';
    }
    return text;
}

// Kinds of tile of the bag text now loaded, as a leave file takes them.
std::vector<LeaveValues::Kind> loadedKinds() {
    std::vector<LeaveValues::Kind> kinds;
    for (int c = 0; c < 256; ++c)
        if (int n = static_cast<int>(Rules::frequency(static_cast<Square>(c))))
            kinds.push_back({static_cast<Square>(c), std::min(n, 5)});
    return kinds;
}

// Leave values for the loaded tiles: the given ones (hundredths), 0 elsewhere.
std::shared_ptr<const LeaveValues> leavesOf(const std::map<std::string, int>& given) {
    std::string file = LeaveValues::write(loadedKinds(), 5, [&](std::string_view leave) {
        auto found = given.find(std::string(leave));
        return found == given.end() ? 0 : found->second;
    });
    std::string problem;
    auto values = LeaveValues::parse(file, "test.leaves", problem);
    EXPECT_TRUE(values) << problem;
    return values;
}

std::string tilesOf(Move move) {
    std::string tiles;
    for (const Put& put : move)
        tiles += static_cast<char>(put.tile());
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

class StrongBotTest : public TempAssets {
  protected:
    void TearDown() override {
        TempAssets::TearDown();
        loadShippedRules();
    }

    std::unique_ptr<Bot> makeBot(const std::vector<std::string>& words, int level,
                                 std::shared_ptr<const LeaveValues> leaves = nullptr) {
        std::string name = "strong" + std::to_string(++lexicons) + ".trie";
        writeLexicon(name, words);
        return std::make_unique<Bot>("Bot", name, level, std::move(leaves));
    }
    int lexicons = 0;
};

// Eight-tile racks, so that QUVVW and ERS fit one rack together; the ERS tiles
// are worth more on the board, the others keep a better rack.
const char* const eightTileBag = "8\nE 4 3\nR 4 3\nS 4 3\nQ 2 1\nU 4 1\nV 4 1\nW 4 1\n";

TEST_F(StrongBotTest, TheChampionGivesUpPointsForABetterLeaveAndTheExpertDoesNot) {
    loadRulesText(eightTileBag, layoutWith({}));
    const std::map<std::string, int> values = {{"QUVVW", -2000}, {"ERS", 1500}};
    BagModel bag; // full: leaves count, exchanges allowed
    struct Case {
        int level;
        std::vector<std::string> words;
        std::string played; // the tiles of the move chosen, sorted; "exchange:..." for an exchange
    };
    const std::vector<Case> cases = {
        // ERS scores 9, QUVVW 5: the Expert takes the 9, the Champion the 5 that keeps ERS.
        {Bot::EXPERT, {"ERS", "QUVVW"}, "ERS"},
        {Bot::CHAMPION, {"ERS", "QUVVW"}, "QUVVW"},
        // Every placement keeps QUVVW: the Champion gives those tiles back and keeps ERS.
        {Bot::EXPERT, {"ERS"}, "ERS"},
        {Bot::CHAMPION, {"ERS"}, "exchange:QUVVW"},
        // No placement at all: the Expert gives its whole rack back.
        {Bot::EXPERT, {"ZZ"}, "exchange:ERSQUVVW"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level) + " playing " + k.played);
        auto bot = makeBot(k.words, k.level, leavesOf(values));
        bot->letters = "QUVVWERS";
        bot->seeBag(&bag);
        Move move = bot->getMove();
        std::string played = isExchange(move) ? "exchange:" + tilesOf(move) : tilesOf(move);
        std::string expected = k.played;
        if (expected.rfind("exchange:", 0) == 0)
            std::sort(expected.begin() + 9, expected.end());
        else
            std::sort(expected.begin(), expected.end());
        EXPECT_EQ(played, expected);
    }
}

TEST_F(StrongBotTest, NoExchangeWhenTheBagCannotGiveARackBack) {
    loadRulesText(eightTileBag, layoutWith({}));
    BagModel bag;
    while (bag.nbTilesLeft() >= Rules::maxRackTiles())
        bag.draw();
    for (int level : {Bot::EXPERT, Bot::CHAMPION}) {
        auto bot = makeBot({"ZZ"}, level, leavesOf({{"ERS", 1500}}));
        bot->letters = "QUVVWERS";
        bot->seeBag(&bag);
        EXPECT_TRUE(isPass(bot->getMove())) << "level " << level;
    }
}

TEST_F(StrongBotTest, AtTheEndTheChampionGoesOutWhenThatWinsMoreThanTheTopScore) {
    // Z on the double letter above the start makes ZO worth 21; AZO across goes
    // out for 12 and takes the unseen Q's 10 points twice over. AZO down is
    // blocked by the X above.
    loadRulesText("7\nA 1 1\nO 1 1\nX 1 8\nZ 1 10\nQ 1 10\n", layoutWith({{{6, 7}, '+'}}));
    BagModel bag;
    while (!bag.empty())
        bag.draw();
    const Move board = {Put(7 * 15 + 7, 'O'), Put(4 * 15 + 7, 'X')};
    for (int level : {Bot::EXPERT, Bot::CHAMPION}) {
        auto bot = makeBot({"ZO", "AZO"}, level, leavesOf({}));
        bot->apply(board);
        bot->letters = "ZA";
        bot->seeBag(&bag);
        Move move = bot->getMove();
        if (level == Bot::EXPERT) {
            EXPECT_EQ(tilesOf(move), "Z");
            EXPECT_EQ(bot->getScoreMove(), 21);
        } else {
            EXPECT_EQ(tilesOf(move), "AZ");
            EXPECT_EQ(bot->getScoreMove(), 12);
        }
    }
}

TEST(LeaveValuesFile, ValuesLongLeavesFromTheirPartsAndUnknownTilesAsNothing) {
    const std::vector<LeaveValues::Kind> kinds = {{'*', 2}, {'A', 3}, {'B', 2}};
    std::string file = LeaveValues::write(kinds, 2, [](std::string_view leave) {
        return static_cast<int>(leave.size()) * 100 + (leave.find('*') != std::string_view::npos ? 2500 : 0);
    });
    std::string problem;
    auto values = LeaveValues::parse(file, "x.leaves", problem);
    ASSERT_TRUE(values) << problem;
    EXPECT_EQ(values->value(""), 0);
    EXPECT_EQ(values->value("A"), 100);
    EXPECT_EQ(values->value("BA"), 200); // any order
    EXPECT_EQ(values->value("*"), 2600);
    // Three tiles: for each kind, one of it plus the other two, averaged.
    // A + AB = 100 + 200, B + AA = 100 + 200: 300.
    EXPECT_EQ(values->value("AAB"), 300);
    // * + AB = 2600 + 200, A + *B = 100 + 2700, B + *A = 100 + 2700: 2800.
    EXPECT_EQ(values->value("*AB"), 2800);
    // A tile the file does not know is worth nothing: ZA is A alone.
    EXPECT_EQ(values->value("ZA"), 100);
    // A value is bounded.
    std::string huge = LeaveValues::write(kinds, 1, [](std::string_view) { return 1000000; });
    EXPECT_EQ(LeaveValues::parse(huge, "h.leaves", problem)->value("A"), LeaveValues::MOST_HUNDREDTHS);
}

TEST(LeaveValuesFile, DamagedFilesAreRefusedByName) {
    const std::vector<LeaveValues::Kind> kinds = {{'A', 2}, {'B', 2}};
    const std::string sound = LeaveValues::write(kinds, 2, [](std::string_view l) { return int(l.size()); });
    std::string problem;
    ASSERT_TRUE(LeaveValues::parse(sound, "en.leaves", problem));

    auto with = [&](size_t at, char c) {
        std::string s = sound;
        s[at] = c;
        return s;
    };
    struct Case {
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"", "not a leave file"},
        {"LXLEAVEZ" + sound.substr(8), "not a leave file"},
        {with(8, 2), "version"},
        {with(9, 7), "longest leave"},
        {with(10, 0), "tile kinds"},
        {with(11, 'B'), "not distinct tiles in order"}, // kinds B, B
        {with(11, 'a'), "not distinct tiles in order"},
        {with(13, 3), "copies"},
        {sound.substr(0, 14), "cut short"},
        {sound.substr(0, sound.size() - 1), "length"},
        {sound + "x", "length"},
        {with(20, static_cast<char>(sound[20] ^ 1)), "check sum"},
    };
    for (const Case& k : cases) {
        problem.clear();
        EXPECT_FALSE(LeaveValues::parse(k.bytes, "en.leaves", problem)) << k.reason;
        EXPECT_EQ(problem.rfind("en.leaves: ", 0), 0u) << problem;
        EXPECT_NE(problem.find(k.reason), std::string::npos) << problem;
    }
}

TEST_F(StrongBotTest, TheLexiconsLeaveFileIsFoundInTheAssetsOrNamedAsMissing) {
    loadRulesText(eightTileBag, layoutWith({}));
    std::string problem;
    EXPECT_FALSE(LeaveValues::forLexicon("nowhere", problem));
    EXPECT_EQ(problem, "nowhere.leaves: missing or unreadable");

    std::ofstream(dir / "assets" / "broken.leaves") << "LXLEAVES\x01";
    problem.clear();
    EXPECT_FALSE(LeaveValues::forLexicon("broken", problem));
    EXPECT_EQ(problem, "broken.leaves: cut short");

    std::ofstream(dir / "assets" / "here.leaves", std::ios::binary)
        << LeaveValues::write(loadedKinds(), 3, [](std::string_view l) { return l == "ERS" ? 1234 : 0; });
    auto values = LeaveValues::forLexicon("here", problem);
    ASSERT_TRUE(values) << problem;
    EXPECT_EQ(values->value("SRE"), 1234);
    EXPECT_EQ(LeaveValues::forLexicon("here", problem), values); // read once
}

} // namespace
