// A seat at the table: name, rack, total score and the score of every turn. The
// computer player and the person derive from it; the turn cycle drives seats only
// through this interface.
#pragma once

#include "GameTypes.h"

#include <string>
#include <vector>

class BagModel;

namespace engine {
class Touch;
class Event;
} // namespace engine

class Player {
public:
    Player() = default;
    explicit Player(std::string name) : playerName(std::move(name)) {}
    virtual ~Player() = default;

    virtual std::string getType() = 0;
    virtual void apply(const Move& move) = 0;
    virtual Move getMove() = 0;
    virtual int getScoreMove() = 0;
    virtual int getBotLevel() = 0;
    virtual std::string getDictName() = 0;

    virtual int numLetters() const { return static_cast<int>(letters.size()); }
    // Draws until the rack is full or the bag is empty, recording every tile drawn.
    virtual void completePlayerTiles(BagModel* bag);
    virtual Square drawPlayerTile(BagModel* bag);
    virtual void displayTilesFromLetters() {}
    virtual void receiveTile(Square c) { letters.push_back(static_cast<char>(c)); }
    // Removes one tile laid: a blank when `joker`, else the letter, else a blank.
    virtual void loseTile(Square c, bool joker);
    virtual bool touchMoved(engine::Touch*, engine::Event*, int) { return false; }
    virtual bool touchBegan(engine::Touch*, engine::Event*, bool, int) { return false; }
    virtual void touchEnded(engine::Touch*, engine::Event*, int) {}

    std::string name() const { return playerName; }
    void setName(const std::string& name) { playerName = name; }
    int getLastCumulHistory() const { return cumulHistory.empty() ? 0 : cumulHistory.back(); }
    // Records the turn's score: the saved one while replaying, else getScoreMove().
    void updateScore();
    // Records a pass or an exchange: 0, or the saved score while replaying.
    void updatePassScore();

    int score = 0;
    std::vector<int> history;
    std::vector<int> cumulHistory;
    std::string letters;

private:
    void recordTurn(bool placed);
    std::string playerName;
};
