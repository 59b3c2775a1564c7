// A person at the table. During the person's turn the tiles of the rack bar are
// dragged onto the board, between slots and back; they stay sprites only, and
// the board model changes when the turn cycle plays the move. When the person
// presses play, getMove reads the tiles lying on the board, has MoveCheck judge
// and score them, and either returns the move or shows the warning popup and
// returns an empty move (the turn then stays with the person).
//
// Every tile sprite carries its value as user data: the lower-case letter, '*'
// for a blank whose letter is not chosen, the letter then '*' once it is ("e*"),
// and ' ' for an empty slot.
//
// The rack view is HumanPlayerRack.cpp; the move is HumanPlayer.cpp.
#pragma once

#include "GameTypes.h"
#include "MoveCheck.h"
#include "Player.h"
#include "Trie.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Board;

class HumanPlayer : public Player {
  public:
    // `board` is the game screen's and outlives the player; `dictionaryFile` is a
    // lexicon base name followed by ".trie"; `mainHuman` marks the device's owner.
    HumanPlayer(const std::string& name, Board* board, const std::string& dictionaryFile, bool mainHuman);
    ~HumanPlayer() override;

    std::string getType() override { return mainHuman ? MAIN_PERSON_TYPE : PERSON_TYPE; }
    // A person keeps no board of their own.
    void apply(const Move&) override {}
    Move getMove() override;
    int getScoreMove() override { return moveScore; }
    int getBotLevel() override { return -1; }
    std::string getDictName() override { return dictionaryFile; }
    Square drawPlayerTile(BagModel* bag) override;
    void displayTilesFromLetters() override;
    bool touchMoved(engine::Touch* touch, engine::Event* event, int state) override;
    bool touchBegan(engine::Touch* touch, engine::Event* event, bool doubleTap, int state) override;
    void touchEnded(engine::Touch* touch, engine::Event* event, int state) override;
    bool isMainHuman() const { return mainHuman; }

    // What the person's turn shows on the game screen, set by the screen when it
    // seats the person: the joker letter popup once a blank lies on the board, and
    // the warning popup of a refused move (title and message already localised).
    std::function<void()> displayChooseJokerValuePopup;
    std::function<void(const std::string& title, const std::string& message)> displayWarning;

    // ---- the move (HumanPlayer.cpp) ----
    // The board's placed tiles, sorted in place by the square under each; returns that list.
    std::vector<engine::RefPtr<engine::Sprite>>&
    sortSquaresPlayedByPos(std::vector<engine::RefPtr<engine::Sprite>>& list);
    // The placed tiles as MoveCheck takes them: square, letter, blank flag.
    std::vector<Put> getPlacedPuts() const;
    // The check of the tiles on the board now, with this seat's lexicon (not yet run).
    MoveCheck checkOfPlacedTiles() const;
    Direction getSquaresDirection() const { return checkOfPlacedTiles().getSquaresDirection(); }
    bool isEmptySpaceInLettersPlayed(Direction d) const {
        return checkOfPlacedTiles().isEmptySpaceInLettersPlayed(d);
    }
    bool isPlayerStartOnStar() const { return checkOfPlacedTiles().isPlayerStartOnStar(); }
    bool isPlayersLettersLinkedWithPlay() const {
        return checkOfPlacedTiles().isPlayersLettersLinkedWithPlay();
    }
    bool isBoardEmptyNextToPos(Pos p) const { return checkOfPlacedTiles().isBoardEmptyNextToPos(p); }
    std::vector<MoveCheck::Word> getAllWordsToCheck() const {
        return checkOfPlacedTiles().getAllWordsToCheck();
    }
    MoveCheck::Word getWordWithPositionAndDirection(Pos p, Direction d) const {
        return checkOfPlacedTiles().getWordWithPositionAndDirection(p, d);
    }
    Pos getFirstPositionOfAWord(Pos p, Direction d) const {
        return checkOfPlacedTiles().getFirstPositionOfAWord(p, d);
    }
    std::vector<std::string> getWordsWhichNotExistInDict(const std::vector<MoveCheck::Word>& words) const {
        return checkOfPlacedTiles().getWordsWhichNotExistInDict(words);
    }
    bool isWordExistInDictionnary(const std::string& word) const { return lexicon->contains(word); }
    // The letters of `list` in its order (a blank as its chosen letter).
    static std::string getWordPlayed(const std::vector<engine::RefPtr<engine::Sprite>>& list);

    // ---- the rack view (HumanPlayerRack.cpp) ----
    engine::Node* getRackLayer() const { return rackLayer.get(); }
    engine::Sprite* rackTile(int slot) const { return rackTiles[slot].get(); }
    engine::RefPtr<engine::Sprite> createSpriteFromLetterAndPositionLetters(char letter, int slot);
    static bool isSquareBlank(const engine::Node* sprite);
    void shuffleRackLetters();
    void getAllSquaresBackFromBoard();
    void getBackSquareFromBoard(engine::Sprite* tile);
    // A blank coming back forgets its letter.
    static void getBackJokerManager(engine::Sprite* tile);
    void moveSquareToRackPosition(engine::Sprite* tile, int slot, bool animate);
    void switchSquaresPosition(int a, int b, bool animate);
    // The slot under a point of the rack layer, or -1.
    int getSquarePositionFromLocation(engine::Point p) const;
    // Where a slot's tile stands (its bottom centre), in the rack layer.
    engine::Point getSquareLocationFromPosition(int slot) const;
    int getFirstEmptyRackPosition() const;
    // The tile of `slot` laid on the free square `pos`, as a drop of the finger
    // there lays it (`layerPoint`: where on the board layer, for the auto-zoom); a
    // blank then asks for its letter.
    void dropOnBoard(int slot, Pos pos, engine::Point layerPoint);
    // The blank last dropped on the board, waiting for its letter.
    engine::Sprite* getJokerTile() const { return jokerTile.get(); }
    // The joker popup's letter for that blank.
    void setJokerLetter(char letter);

    void initExchangeState();
    void onExchangeModeSquareTouched(int slot);
    // The chosen tiles, in the order they were chosen, as the exchange the turn
    // cycle plays: EXCHANGE_POS and the tile (upper case, '*' for a blank).
    // The rack and the bag change when the cycle plays it, once.
    Move exchangeSelectedSquares() const;
    void finishExchangeState();
    const std::vector<int>& getExchangeSelection() const { return exchangeSelection; }

    static void setZOrder(engine::Node* node, int z);

    static constexpr float SLIDE_SECONDS = 0.15f;

  private:
    void buildRack();
    engine::Sprite* blankFor(int slot);
    float rackScale() const;

    bool mainHuman;
    Board* board;
    std::unique_ptr<Trie> lexicon;
    std::string dictionaryFile;
    int moveScore = 0;

    engine::RefPtr<engine::Node> rackLayer;
    engine::RefPtr<engine::Sprite> rackBackground;
    std::vector<engine::RefPtr<engine::Sprite>> rackTiles;
    float rackTileSize = 0;
    float rackTileMargin = 0;
    int touchedIndex = -1;
    engine::RefPtr<engine::Sprite> touchedTile;
    engine::RefPtr<engine::Sprite> jokerTile;
    std::vector<int> exchangeSelection;
    float scaleFactor = 1;
    float squareSize = 0;
};
