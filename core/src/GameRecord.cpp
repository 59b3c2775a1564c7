/*
 * Keeps a non-owning pointer to the current record, cleared when that record dies, and ends a
 * replay by applying replayRandomState once.
 */
#include "GameRecord.h"

namespace {
GameRecord* liveGame = nullptr;
}

GameRecord::~GameRecord() {
    if (liveGame == this) liveGame = nullptr;
}

GameRecord* GameRecord::getInstance() {
    return liveGame;
}

void GameRecord::setInstance(GameRecord* record) {
    liveGame = record;
}

void GameRecord::endReplay() {
    restoring = false;
    if (replayRandomState) replayRandomState->apply();
    replayRandomState.reset();
}
