// The archive of finished games: entries read back as written, the newest 200
// kept newest first, a damaged entry skipped with a log line and nothing else
// disturbed, and a game archived twice kept once.
#include "GameArchive.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "TestStore.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

PlayedGame sampleGame(int variant) {
    PlayedGame g;
    g.date = "2026-12-25T17:04:11Z";
    g.lexicon = "us_owl2";
    g.layout = "classic";
    g.over = true;
    g.hintsAllowed = variant % 2 == 1;
    if (g.hintsAllowed) g.hintsUsed = {2, 0};
    g.seats = {{"MainHumanPlayer", -1, "Ann", "us_owl2.trie"}, {"Bot", 3, "Karl", "us_owl2.trie"}};
    g.turns = {
        {0, "AQRSTU*", {Put(112, 'Q'), Put(113, 'A', true)}, 24 + variant, 24 + variant},
        {1, "ABCDEFG", {}, 0, 0},
        {0, "RSTU*EE", {Put(EXCHANGE_POS, 'e'), Put(EXCHANGE_POS, '*')}, 0, 24 + variant},
    };
    g.ends = {{1, "QI", -11, -11}, {0, "QI", 11, 35 + variant}};
    return g;
}

std::vector<std::string> logLines;
void keepLines(const char* tag, const char* line) {
    logLines.push_back(std::string(tag) + ": " + line);
}

struct GameArchiveTest : FreshStore {
    void SetUp() override {
        FreshStore::SetUp();
        logLines.clear();
        engine::setLogSink(keepLines);
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        FreshStore::TearDown();
    }
};

} // namespace

TEST_F(GameArchiveTest, AGameReadsBackAsWrittenAndClearsTheResumeFlag) {
    SavingGame::setCouldRestoreGame(true);
    ASSERT_TRUE(GameArchive::archiveFinishedGame(sampleGame(1)));
    EXPECT_FALSE(SavingGame::couldRestoreGame());
    std::vector<PlayedGame> games = GameArchive::games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0], sampleGame(1));
    EXPECT_EQ(games[0].totals(), (std::vector<int>{36, -11}));

    // The same game again (a second end of one game) is not a second entry.
    SavingGame::setCouldRestoreGame(true);
    PlayedGame again = sampleGame(1);
    again.date = "2026-12-25T18:00:00Z";
    ASSERT_TRUE(GameArchive::archiveFinishedGame(again));
    EXPECT_FALSE(SavingGame::couldRestoreGame());
    EXPECT_EQ(GameArchive::games().size(), 1u);
}

TEST_F(GameArchiveTest, TheNewest200AreKeptNewestFirst) {
    for (int i = 0; i < GameArchive::KEPT + 5; ++i)
        ASSERT_TRUE(GameArchive::archiveFinishedGame(sampleGame(i)));
    std::vector<PlayedGame> games = GameArchive::games();
    ASSERT_EQ(games.size(), size_t(GameArchive::KEPT));
    EXPECT_EQ(games.front(), sampleGame(GameArchive::KEPT + 4));
    EXPECT_EQ(games.back(), sampleGame(5));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(GameArchiveTest, ADamagedEntryIsSkippedWithALogLineAndDisturbsNothingElse) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(GameArchive::archiveFinishedGame(sampleGame(i)));
    SavingParam::saveNbPlayers(3);
    ASSERT_TRUE(
        SavingGame::saveGame({{Put(112, 'A')}}, {'A'}, sampleGame(0).seats, {2}, "us_owl2", "classic"));
    const std::string good = GameArchive::toText(sampleGame(2), 2);
    // Each damage, written over entry 2: the others still read, newest first.
    const std::string damages[] = {
        "",
        "random bytes \x01\xff",
        good.substr(0, good.size() / 2) + "x",   // cut in a record
        GameArchive::toText(sampleGame(2), 202), // another game's number
        good + "turn 7 AB - 0 0\n",              // a seat that is not there
        good + "turn 0 AB 112:q:0 5 5\n",        // a lower-case tile laid
        good + "turn 0 AB 112:Q:0 5x 5\n",       // a score that is not a number
        good + "bonus 1\n",                      // an unknown record
        "game 2\ndate yesterday\nlexicon us_owl2\nlayout classic\nhints 0\n",
        "game 2\ndate 2026-12-25T17:04:11Z\nlexicon xx\nlayout classic\nhints 0\n",
    };
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage);
        logLines.clear();
        store().setString("UD_KEY_ARCHIVE_GAME_2", damage);
        std::vector<PlayedGame> games = GameArchive::games();
        ASSERT_EQ(games.size(), 3u);
        EXPECT_EQ(games[0], sampleGame(3));
        EXPECT_EQ(games[1], sampleGame(1));
        EXPECT_EQ(games[2], sampleGame(0));
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("GameArchive: archived game 2 cannot be read"), std::string::npos)
            << logLines[0];
    }
    EXPECT_EQ(SavingParam::getNbPlayers(), 3);
    EXPECT_TRUE(SavingGame::couldRestoreGame());
    EXPECT_EQ(SavingGame::movesToString(SavingGame::getMoves()), "112:A:0,;");
    EXPECT_EQ(SavingGame::getScores(), std::vector<int>{2});
    // A newer game still goes in beside the damaged entry.
    ASSERT_TRUE(GameArchive::archiveFinishedGame(sampleGame(9)));
    EXPECT_EQ(GameArchive::games().size(), 4u);
}
