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

    // Who calls each operation, when, and what it must do.
    // The turn cycle, the saved seats and the screens: "Bot", "HumanPlayer" or "MainHumanPlayer".
    virtual std::string getType() = 0;
    // The turn cycle, on every seat after each placed move (live or replayed): follow the board.
    virtual void apply(const Move& move) = 0;
    // The turn cycle, on the current seat's live turn: its placement, or empty (a bot passes; a
    // person's tiles were refused, after telling them why).
    virtual Move getMove() = 0;
    // Player::updateScore, when the move getMove returned is played: that move's score.
    virtual int getScoreMove() = 0;
    // The saved seats (SavingGame): the strength, -1 for a person.
    virtual int getBotLevel() = 0;
    // The saved seats: the lexicon file this seat opened (base name + ".trie").
    virtual std::string getDictName() = 0;

    // completePlayerTiles: the tiles on the rack.
    virtual int numLetters() const { return static_cast<int>(letters.size()); }
    // The turn cycle, at the deal and after every placement or exchange: draws until the rack is full
    // or the bag is empty, recording every tile drawn; then, with the bag empty, redraws the rack.
    virtual void completePlayerTiles(BagModel* bag);
    // completePlayerTiles, for each tile: takes one from the bag onto the rack (a person's rack view
    // redraws here).
    virtual Square drawPlayerTile(BagModel* bag);
    // completePlayerTiles, once the bag is empty: a person's rack view redraws; nothing for a bot.
    virtual void displayTilesFromLetters() {}
    // drawPlayerTile: puts the drawn tile on the rack.
    virtual void receiveTile(Square c) { letters.push_back(static_cast<char>(c)); }
    // The turn cycle, for each tile laid or given back: removes it from the rack, a blank when
    // `joker`, else the letter, else a blank.
    virtual void loseTile(Square c, bool joker);
    // Where in `rack` the tile loseTile takes lies: a blank when `joker`, else the letter (either
    // case), else a blank; npos when the rack has none of them.
    static std::string::size_type tileToLose(const std::string& rack, Square c, bool joker);
    // The game screen's touch handling, with its state: only a person's rack answers (true: handled).
    virtual bool touchMoved(engine::Touch*, engine::Event*, int) { return false; }
    virtual bool touchBegan(engine::Touch*, engine::Event*, bool, int) { return false; }
    virtual void touchEnded(engine::Touch*, engine::Event*, int) {}

    // The seat kinds as the saved games and the settings store them (getType's values).
    static constexpr const char* COMPUTER_TYPE = "Bot";
    static constexpr const char* PERSON_TYPE = "HumanPlayer";
    static constexpr const char* MAIN_PERSON_TYPE = "MainHumanPlayer";
    // The computer's seat.
    static bool isComputerType(const std::string& type) { return type == COMPUTER_TYPE; }
    // The seat of the device's owner: the first person, whose rack stays in view.
    static bool isMainPersonType(const std::string& type) { return type == MAIN_PERSON_TYPE; }
    // A person's seat, the owner's or another's, as opposed to a bot.
    static bool isPersonType(const std::string& type) {
        return type == PERSON_TYPE || isMainPersonType(type);
    }
    bool isComputer() { return isComputerType(getType()); }
    bool isMainPerson() { return isMainPersonType(getType()); }
    bool isPerson() { return isPersonType(getType()); }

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
