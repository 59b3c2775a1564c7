/*
 * Keeps running statistics as integers in the shared settings store, where a missing value reads
 * as 0. Counters and totals grow through add, and the two best scores through raise, which never
 * lowers them. The average is not stored but computed from the total score and the number of
 * games, so a caller has to update both for each game.
 */
#include "StatisticsManager.h"

#include "engine/SettingsStore.h"

namespace {

const char* const KEY_NB_GAMES = "UD_KEY_STATS_NB_GAMES";
const char* const KEY_NB_GAMES_WON = "UD_KEY_STATS_NB_GAMES_WON";
const char* const KEY_NB_FULLRACK = "UD_KEY_STATS_NB_FULLRACK";
const char* const KEY_BEST_SCORE = "UD_KEY_STATS_BEST_SCORE";
const char* const KEY_BEST_MOVE_SCORE = "UD_KEY_STATS_BEST_MOVE_SCORE";
const char* const KEY_TOTAL_SCORE = "UD_KEY_STATS_TOTAL_SCORE";
const char* const KEY_NB_TILES_PLAYED = "UD_KEY_STATS_NB_TILES_PLAYED";

int get(const char* key) {
    return engine::SettingsStore::shared().getInt(key, 0);
}

// Reads, adds and writes back in separate steps; the amount is not checked, so a negative one
// lowers the value.
void add(const char* key, int amount) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt(key, store.getInt(key, 0) + amount);
}

void raise(const char* key, int score) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // With 320 stored, 300 changes nothing and 341 replaces it. A first score of 0 or less is not
    // stored.
    if (score > store.getInt(key, 0)) store.setInt(key, score);
}

} // namespace

int StatisticsManager::getNbGames() {
    return get(KEY_NB_GAMES);
}
void StatisticsManager::incrementNbGames() {
    add(KEY_NB_GAMES, 1);
}
int StatisticsManager::getNbGamesWon() {
    return get(KEY_NB_GAMES_WON);
}
void StatisticsManager::incrementNbGamesWon() {
    add(KEY_NB_GAMES_WON, 1);
}
int StatisticsManager::getNbFullrackDone() {
    return get(KEY_NB_FULLRACK);
}
void StatisticsManager::incrementNbFullrackDone() {
    add(KEY_NB_FULLRACK, 1);
}

int StatisticsManager::getBestScore() {
    return get(KEY_BEST_SCORE);
}
void StatisticsManager::setBestScore(int score) {
    raise(KEY_BEST_SCORE, score);
}
int StatisticsManager::getBestMove() {
    return get(KEY_BEST_MOVE_SCORE);
}
void StatisticsManager::setBestMove(int score) {
    raise(KEY_BEST_MOVE_SCORE, score);
}

int StatisticsManager::getTotalScore() {
    return get(KEY_TOTAL_SCORE);
}
void StatisticsManager::incrementTotalScore(int score) {
    add(KEY_TOTAL_SCORE, score);
}
int StatisticsManager::getTilesPlayed() {
    return get(KEY_NB_TILES_PLAYED);
}
void StatisticsManager::incrementTilesPlayed(int count) {
    add(KEY_NB_TILES_PLAYED, count);
}

int StatisticsManager::getAverageScore() {
    int games = getNbGames();
    // Without games the result is 0, which avoids dividing by zero. Integer division drops the
    // fraction: 700 points in 3 games give 233.
    return games <= 0 ? 0 : getTotalScore() / games;
}
