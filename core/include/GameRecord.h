// The record of the game being played (what the save writes) and the replay
// queues of a saved game being restored. The live game screen derives from it;
// the bag and the players reach it through getInstance().
#pragma once

#include "GameTypes.h"
#include "RandomState.h"

#include <optional>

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

    // Every turn in play order (a placement, empty for a pass, EXCHANGE_POS tiles for an exchange);
    // the turn cycle appends one per turn, the save writes it.
    std::vector<Move> moves;
    // Every tile drawn from the bag in draw order, the deal included; Player::completePlayerTiles
    // appends one per draw, the save writes it.
    std::vector<unsigned char> lettersDrawed;
    // Every turn's score in play order (0 for a pass or an exchange); Player::updateScore and
    // updatePassScore append one per turn, the save writes it. The final adjustments are not turns.
    std::vector<int> scores;
    // True while a saved game is replayed: set by the game's owner before the deal, cleared by the
    // turn cycle once no saved turn is left; the bag, the seats and the turn cycle read it.
    bool restoring = false;
    // The saved turns still to replay, front first: the turn cycle takes one per turn.
    std::vector<Move> replayMoves;
    // The saved draws still to replay, front first: BagModel::draw takes one per draw.
    std::vector<unsigned char> replayLettersDrawed;
    // The saved turn scores still to replay, front first: Player::updateScore and updatePassScore
    // take one per turn.
    std::vector<int> replayScores;
    // The generator's state saved with the last saved turn, when the save holds one: put back
    // once the replay is over, so that the game goes on drawing as it would have.
    std::optional<RandomState> replayRandomState;

    // The replay is over: restoring ends and the saved generator state, if any, is put back.
    void endReplay();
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
