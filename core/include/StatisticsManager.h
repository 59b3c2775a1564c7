// Lifetime statistics of the device's main person (the "MainHumanPlayer" seat):
// seven counters in the persistent settings store. Stateless: every call reads the
// store, and every change is committed at once.
#pragma once

class StatisticsManager {
  public:
    static int getNbGames();
    static void incrementNbGames();
    static int getNbGamesWon();
    static void incrementNbGamesWon();
    static int getNbFullrackDone();
    static void incrementNbFullrackDone();

    // The best values only ever rise: a score not strictly above the stored one
    // writes nothing.
    static int getBestScore();
    static void setBestScore(int score);
    static int getBestMove();
    static void setBestMove(int score);

    static int getTotalScore();
    static void incrementTotalScore(int score);
    static int getTilesPlayed();
    static void incrementTilesPlayed(int count);

    // Total score over games started, truncated; 0 before the first game. Games
    // started and never finished count in the divisor.
    static int getAverageScore();
};
