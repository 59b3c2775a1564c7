/*
 * Checks the game counters and best values against a settings store that the fixture empties
 * before each test. Figures go in through StatisticsManager and are read back either through its
 * getters or straight from the store by key, so the tests also pin the key names.
 */
#include "StatisticsManager.h"

#include "TestStore.h"

using StatisticsManagerTest = FreshStore;

TEST_F(StatisticsManagerTest, AnEmptyStoreCountsNothing) {
    EXPECT_EQ(StatisticsManager::getNbGames(), 0);
    EXPECT_EQ(StatisticsManager::getNbGamesWon(), 0);
    EXPECT_EQ(StatisticsManager::getNbFullrackDone(), 0);
    EXPECT_EQ(StatisticsManager::getBestScore(), 0);
    EXPECT_EQ(StatisticsManager::getBestMove(), 0);
    EXPECT_EQ(StatisticsManager::getTotalScore(), 0);
    EXPECT_EQ(StatisticsManager::getTilesPlayed(), 0);
    // With no games the divisor would be 0; the average must still come out as 0.
    EXPECT_EQ(StatisticsManager::getAverageScore(), 0);
}

TEST_F(StatisticsManagerTest, CountersAddUpUnderTheirKeysAndTheAverageTruncates) {
    for (int i = 0; i < 3; ++i)
        StatisticsManager::incrementNbGames();
    StatisticsManager::incrementNbGamesWon();
    StatisticsManager::incrementNbFullrackDone();
    // The total becomes 250 + 301 = 551, and 551 / 3 = 183.67 is cut to 183, so rounding to
    // nearest would fail.
    StatisticsManager::incrementTotalScore(250);
    StatisticsManager::incrementTotalScore(301);
    StatisticsManager::incrementTilesPlayed(7);
    StatisticsManager::incrementTilesPlayed(3);
    // Two finished games of 250 and 301 over three started.
    EXPECT_EQ(StatisticsManager::getAverageScore(), 183);
    EXPECT_EQ(store().getInt("UD_KEY_STATS_NB_GAMES"), 3);
    EXPECT_EQ(store().getInt("UD_KEY_STATS_NB_GAMES_WON"), 1);
    EXPECT_EQ(store().getInt("UD_KEY_STATS_NB_FULLRACK"), 1);
    EXPECT_EQ(store().getInt("UD_KEY_STATS_TOTAL_SCORE"), 551);
    EXPECT_EQ(store().getInt("UD_KEY_STATS_NB_TILES_PLAYED"), 10);
}

TEST_F(StatisticsManagerTest, BestValuesOnlyRiseAndAnEqualScoreWritesNothing) {
    StatisticsManager::setBestMove(80);
    StatisticsManager::setBestMove(80);
    EXPECT_EQ(StatisticsManager::getBestMove(), 80);
    StatisticsManager::setBestMove(81);
    // Lower than the stored 81, so it must leave that value alone.
    StatisticsManager::setBestMove(12);
    EXPECT_EQ(store().getInt("UD_KEY_STATS_BEST_MOVE_SCORE"), 81);

    // A getter returns 0 for a missing key as well as a stored 0; only contains() tells them
    // apart.
    EXPECT_FALSE(store().contains("UD_KEY_STATS_BEST_SCORE"));
    StatisticsManager::setBestScore(0); // equal to the default: nothing is written
    EXPECT_FALSE(store().contains("UD_KEY_STATS_BEST_SCORE"));
    StatisticsManager::setBestScore(320);
    StatisticsManager::setBestScore(200);
    EXPECT_EQ(StatisticsManager::getBestScore(), 320);
}
