// The record of the game being played (what the save writes) and the replay
// queues of a saved game being restored. The live game screen derives from it;
// the bag and the players reach it through getInstance().
#pragma once

#include "GameTypes.h"

#include <vector>

class GameRecord {
  public:
    GameRecord() = default;
    virtual ~GameRecord();
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    // The live game, or nullptr when none is.
    static GameRecord* getInstance();
    // The game screen registers itself when it is created and clears the slot when
    // it is left; a record that is destroyed while registered clears it too.
    static void setInstance(GameRecord* record);

    std::vector<Move> moves;
    std::vector<unsigned char> lettersDrawed;
    std::vector<int> scores;
    bool restoring = false;
    std::vector<Move> replayMoves;
    std::vector<unsigned char> replayLettersDrawed;
    std::vector<int> replayScores;
};

// Makes a record the live one for a scope, and puts back the one that was live
// before: a game played with no screen (a match between bots, the saved-game
// check) records into a record of its own without disturbing the screen's.
class LiveGameRecord {
  public:
    explicit LiveGameRecord(GameRecord& record) : previous(GameRecord::getInstance()) {
        GameRecord::setInstance(&record);
    }
    ~LiveGameRecord() { GameRecord::setInstance(previous); }
    LiveGameRecord(const LiveGameRecord&) = delete;
    LiveGameRecord& operator=(const LiveGameRecord&) = delete;

  private:
    GameRecord* previous;
};
