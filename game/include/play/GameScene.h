// The game screen and its controller. It sets a game up (new from the settings,
// or restored by replaying the saved one), owns the board, the bag, the menu bar,
// the score table and the seats, and drives the turn cycle: the rules of play
// are TurnCycle's, this screen asks it what happens and shows the result. Every
// turn is saved before the next one starts. A computer's move is followed by a
// one-second pause, an action of the screen, so nothing here waits on a clock:
// on the headless back end the same code runs a whole game as fast as the clock
// is advanced.
//
// The source is split by concern: GameScene.cpp (creation and the instance slot),
// GameSceneSetup.cpp (set-up and dealing), GameSceneTurns.cpp (the turn cycle and
// saving), GameSceneEnd.cpp (end of game, its popup and its three actions),
// GameScenePopups.cpp (in-game menu, score pop-in),
// GameSceneStory.cpp (the last turn marked and told, the badge over play),
// GameScenePerson.cpp (a person's turn: racks, footer actions, their popups) and
// GameSceneInput.cpp (touch routing, the footer buttons and the Back key).
#pragma once

#include "Constants.h"
#include "GameRecord.h"
#include "GameTypes.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "TurnCycle.h"
#include "common/MessagePopup.h"
#include "common/PopupHost.h"
#include "common/ScreenLayout.h"
#include "play/ComputerSearch.h"
#include "play/ExchangeView.h"
#include "play/GameState.h"
#include "play/HandOverButton.h"
#include "play/HistoryView.h"
#include "play/JokerPopup.h"
#include "play/MoveBadge.h"
#include "play/PassConfirmPopup.h"
#include "play/ReviewView.h"
#include "play/SaveFailureNotice.h"
#include "play/UnseenView.h"

#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bag;
class Board;
class GameMenu;
class HumanPlayer;
class Player;
class Score;

// A game to start without reading the settings store (the terminal tool, the
// benchmarks, the tests): its seats, in the order given before the random
// seating, and its lexicon and layout base names.
struct GameSetup {
    std::vector<SavedPlayerStruct> seats;
    std::string lexicon = DICTIONNARY_FILES[0];
    std::string layout = "classic";
    bool hints = false; // "hints allowed"
};

struct GameOptions {
    // Empty: a new game reads the settings, as the set-up screen wrote them.
    std::optional<GameSetup> setup;
    // Resume the saved game whatever the store's "resume" flag says (the terminal tool).
    bool resume = false;
    // Seeds the random generator instead of the clock, so that a game repeats.
    std::optional<long> seed;
    // Told of every turn after the screen has handled it (the terminal tool's report).
    TurnListener* observer = nullptr;
};

// Makes the seat of a person: the one place a person's seat is made, so that the
// set-up, the terminal tool and the tests agree on what it is.
std::unique_ptr<Player> createPersonSeat(const SavedPlayerStruct& seat, Board* board,
                                         const std::string& lexiconFile);

class GameScene : public engine::Layer, public GameRecord {
  public:
    explicit GameScene(GameOptions options = {});
    ~GameScene() override;
    // A scene holding a new game screen, which sets its game up on the next frame.
    static engine::RefPtr<engine::Scene> scene(GameOptions options = {});

    // The live game screen, or none.
    static GameScene* getInstance();
    // A random index below n from the process-wide generator.
    static int myrand(int n);

    // ---- set-up (GameSceneSetup.cpp)
    void initLoad();
    void initGameScene();
    void initSavedPlayersVector();
    std::vector<SavedPlayerStruct> randomPlayers(std::vector<SavedPlayerStruct> list);
    bool loadRules(const std::string& name);
    bool loadLayout(const std::string& name);

    // ---- the turn cycle (GameSceneTurns.cpp)
    void playCurrentPlayersTurn();
    void passPlayerTurn();
    void exchangePlayerTurn(std::vector<Put> tiles);
    void nextPlayersTurn();

    // ---- end of game (GameSceneEnd.cpp)
    bool isEndGame();
    void updateEndGameScore();
    std::vector<Player*> getEndGameRank();
    void displayEndGamePopup();
    void displayResultInEndGamePopup(engine::Sprite* popup, const std::vector<Player*>& ranked, float y);
    // The end popup's three buttons; the in-game menu's four (with the history).
    // The in-game menu adds the history; the end popup adds the review.
    void addMenuGameToPopup(engine::Sprite* popup, bool withHistory = false, bool withReview = false,
                            bool withHint = false);
    void backToBoardCallback();
    void replayCallback();
    void backToHomeCallback();

    // ---- input (GameSceneInput.cpp)
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void backKeyPressed() override;
    bool isDoubleTouch();
    void shuffleCallback(engine::MenuItem* sender);
    void getBackCallback(engine::MenuItem* sender);
    void exchangeCallback(engine::MenuItem* sender);
    void playTurnCallback(engine::MenuItem* sender);
    void passCallback(engine::MenuItem* sender);
    void menuCallback(engine::MenuItem* sender);
    // Pushes the score details back up and takes their dimming away.
    void closeScoreDetails();

    // ---- popups (GameScenePopups.cpp); every popup opens and closes through getPopups()
    void displayMainMenuGamePopup();
    void showScoreDone(int score);
    void destroyScorePopin();

    // ---- a person's turn (GameScenePerson.cpp)
    void createNextPlayerButton();
    void displayNextPlayerButton();
    void nextPlayerTurnCallback();
    void createChooseJokerValuePopup();
    void displayChooseJokerValuePopup();
    void hideChooseJokerValuePopup();
    void resetJokerValuePopup();
    void createConfirmPassTurnPopup();
    void hideConfirmPassTurnPopup(engine::MenuItem* sender);
    void displayOKCustomPopupWithTitleAndMessage(std::string title, std::string message);
    void closeCustomPopup();
    void displayExchangeView();
    void doExchangeCallback();
    void cancelExchangeCallback();
    void endExchangeMenu();

    // ---- what the board tells (GameSceneStory.cpp)
    // After every turn: the last placement's tiles marked on the board (until the
    // next placement) and the header's line for the last turn.
    void tellLastTurn();
    // After every change of the tiles a person laid: the badge over the play
    // button says what they would score, or why they are not a move yet.
    void refreshMoveBadge();
    // The history of the game, from the in-game menu (GameSceneViews.cpp); a row
    // picked marks that move's tiles on the board until the next touch.
    void displayHistoryView();
    void pickHistoryRow(int row);
    // The review of the finished game, from the end popup (GameSceneReview.cpp), at a
    // page; Close and Back come back to the end popup. Export writes the game as GCG
    // into exports/ in the writable directory and names the file in a message.
    void displayReview(int page);
    void displayReviewStart() { displayReview(0); }
    void exportGame(int pageToComeBackTo);
    // The word judge on the game's lexicon, from the in-game menu; Close and Back come back to the board.
    void displayWordJudge();
    // Hints (GameSceneHint.cpp): offered in the in-game menu on a person's turn when the
    // game allows them. A hint lays the best-scoring placement's tiles on the board as
    // if dragged (the person may take them back or play), or says there is none; each
    // one is counted for the seat, saved with the game and shown in the score details.
    bool hintOffered() const;
    void giveHint();
    const SavingGame::Hints& getHints() const { return hints; }
    // The file the last export wrote (empty: none yet, or it failed).
    const std::string& lastExportPath() const { return exportPath; }
    // The tiles the person whose rack is in view has not seen, from a tap on the bag.
    void displayUnseenTiles();
    // "Play again" during a game not over asks first; startAgain starts the new game.
    void confirmAbandonGame();
    void startAgain();

    // ---- what the screen holds
    int getState() const { return state; }
    void setState(int s) { state = s; }
    Board* getBoard() const { return board.get(); }
    Bag* getBag() const { return bag.get(); }
    GameMenu* getGameMenu() const { return gameMenu.get(); }
    Score* getScore() const { return score.get(); }
    const std::vector<Player*>& getPlayers() const { return players; }
    Player* getCurrentPlayer() const;
    TurnCycle* getTurnCycle() const { return cycle.get(); }
    int getConsecutivePasses() const { return cycle ? cycle->consecutivePasses() : 0; }
    bool isGameOver() const { return gameOver; }
    bool isOnlyMainHuman() const { return onlyMainHuman; }
    // False until initLoad has built the game (it may refuse a game it cannot set up).
    bool isLoaded() const { return loaded; }
    const std::string& getDictionnaryFile() const { return dictionnaryFile; }
    const std::string& getLayoutStyleFile() const { return layoutStyleFile; }
    const std::vector<SavedPlayerStruct>& getSavedPlayers() const { return savedPlayers; }
    // The screen's popups: the one open, its dimming layer, its state and its Back key.
    PopupHost& getPopups() { return popups; }
    engine::ColorLayer* getSmokeView() const { return popups.dimming(); }
    // The in-game menu or the end popup, whichever is open.
    engine::Sprite* getGamePopup() const {
        return state == GAME_STATE_MENU || state == GAME_STATE_END ? popups.popupAs<engine::Sprite>()
                                                                   : nullptr;
    }
    engine::Node* getScorePopin() const { return scorePopin.get(); }
    // The current seat when it is a person, else none.
    HumanPlayer* currentPerson() const;
    JokerPopup* getJokerPopup() const { return jokerPopup.get(); }
    MessagePopup* getMessagePopup() const {
        return state == GAME_STATE_MESSAGE ? popups.popupAs<MessagePopup>() : nullptr;
    }
    PassConfirmPopup* getPassPopup() const {
        return state == GAME_STATE_CONFIRM_PASS ? popups.popupAs<PassConfirmPopup>() : nullptr;
    }
    ExchangeView* getExchangeView() const {
        return state == GAME_STATE_EXCHANGE ? popups.popupAs<ExchangeView>() : nullptr;
    }
    HandOverButton* getNextPlayerButton() const { return nextPlayerButton.get(); }
    MoveBadge* getMoveBadge() const { return moveBadge.get(); }
    ReviewView* getReviewView() const {
        return state == GAME_STATE_REVIEW ? popups.popupAs<ReviewView>() : nullptr;
    }
    HistoryView* getHistoryView() const {
        return state == GAME_STATE_HISTORY ? popups.popupAs<HistoryView>() : nullptr;
    }
    UnseenView* getUnseenView() const {
        return state == GAME_STATE_UNSEEN ? popups.popupAs<UnseenView>() : nullptr;
    }
    MessagePopup* getConfirmReplayPopup() const {
        return state == GAME_STATE_CONFIRM_REPLAY ? popups.popupAs<MessagePopup>() : nullptr;
    }
    // The notice shown when the first save failed (none before); it removes itself
    // from the screen after a while.
    SaveFailureNotice* getSaveFailureNotice() const { return saveFailureNotice.get(); }
    // The last save did not reach the disk.
    bool lastSaveFailed() const { return saveFailing; }

    static bool isPerson(Player* player);
    // From now on the turn is no longer handed on: the screen keeps the game as it
    // was last saved (the terminal tool stopping after a given number of turns).
    void holdTurns() { turnsHeld = true; }
    // A computer's search is under way on its worker thread (ComputerSearch::offFrame).
    bool searching() const { return search != nullptr; }

  protected:
    // What the rules decided, shown (TurnCycle's listener calls these).
    void rackChanged(Player& seat);
    void turnPlayed(Player& seat, const Move& move, int turnScore);
    void turnEnded(Player& justPlayed);
    void turnStarted(Player& seat);
    void handOverNeeded(Player& seat);
    void gameEnded(const std::vector<Player*>& ranking);

  private:
    bool readNewGame();
    bool readSavedGame();
    bool createSeats();
    void buildViews();
    void startWithNext(TurnCycle::Next next);
    // What follows a turn the cycle played: the score pop-in for a person, the
    // computer's second of pause after its placement, else the next turn.
    void afterTurn(TurnCycle::Turn turn, Player* mover, bool replaying, bool liveBot);
    // A live computer's turn off the frame: the search starts, and each frame
    // looks whether it has finished; its move is then played here, on the main thread.
    void searchOffFrame(Bot& bot);
    void awaitSearch();
    // Stops a search under way (leaving the screen, closing the window): nothing is played.
    void stopSearch();
    // A person's seat joins the screen: its rack bar (hidden until its turn) and the popups it opens.
    void seatPerson(HumanPlayer& person);
    // The joker popup, and the hand-over button when two people share the device.
    void buildPersonViews();
    void showRack(Player* seat, bool shown);
    // The seat whose rack the touches go to: the current one, none after the end.
    Player* seatTakingTouches() const;
    // A window point on the bag's icon or its badge.
    bool onBag(engine::Point window) const;
    // Saves the game after a turn; the first time that fails, says so in the log and on the screen.
    void saveAfterTurn();
    void archiveGame();
    // Clears the screen and the live-game slot first, then builds and runs the next scene.
    void leaveFor(const std::function<engine::RefPtr<engine::Scene>()>& next);
    // Both menus of the bar, as a whole (under a popup they take no touch).
    void setMenusEnabled(bool on);
    engine::RefPtr<engine::MenuItem> popupButton(const char* frame, const char* key,
                                                 void (GameScene::*action)());

    // Hands TurnCycle's notices to the screen, then to the observer.
    class RulesListener : public TurnListener {
      public:
        explicit RulesListener(GameScene& game) : game(game) {}
        void rackChanged(Player& seat) override;
        void turnPlayed(Player& seat, const Move& move, int turnScore) override;
        void turnEnded(Player& justPlayed) override;
        void turnStarted(Player& seat) override;
        void handOverNeeded(Player& seat) override;
        void gameOver(const std::vector<Player*>& ranking) override;

      private:
        GameScene& game;
    };

    GameOptions options;
    RulesListener rulesListener{*this};
    engine::RefPtr<engine::Sprite> loadingLogo;
    std::vector<SavedPlayerStruct> savedPlayers;
    std::vector<SavedPlayerStruct> loadedPlayers;
    std::string dictionnaryFile;
    std::string exportPath;
    // Whether this game allows hints, and how many each seat has used (saved with the game).
    SavingGame::Hints hints;
    std::string layoutStyleFile;
    int state = GAME_STATE_NORMAL;
    // Over the views, under the score pop-in and the save notice; the menu bar goes silent under a popup.
    PopupHost popups{{this, &state, GAME_STATE_NORMAL, [this](bool on) { setMenusEnabled(on); },
                      ScreenLayout::dimmingOpacity, 5, 6}};
    engine::RefPtr<engine::Sprite> headerBackground;
    engine::RefPtr<engine::Sprite> footerBackground;
    engine::RefPtr<Board> board;
    engine::RefPtr<GameMenu> gameMenu;
    std::unique_ptr<Bag> bag;
    engine::RefPtr<Score> score;
    std::vector<std::unique_ptr<Player>> seats;
    std::vector<Player*> players;
    std::unique_ptr<TurnCycle> cycle;
    // After the seats, so that a search still running stops before its bot goes.
    std::unique_ptr<ComputerSearch> search;
    int searchCheck = -1;
    float scaleFactor;
    engine::Size winSize;

    // Touch bookkeeping, on the scene manager's clock (seconds).
    double lastTapEnd = -1;
    double touchBegin = 0;
    int touchMoveCount = 0;
    bool touchMoving = false;

    engine::RefPtr<engine::ColorLayer> scorePopin;
    engine::RefPtr<HandOverButton> nextPlayerButton;
    engine::RefPtr<JokerPopup> jokerPopup;
    engine::RefPtr<SaveFailureNotice> saveFailureNotice;
    engine::RefPtr<MoveBadge> moveBadge;
    // The last placement's squares (marked again after a move picked in the history was shown).
    std::vector<Pos> lastMoveSquares;
    bool pickedMoveShown = false;
    // A touch that began on the bag (it opens the unseen tiles where it ends, still on the bag).
    bool bagTouched = false;
    // The state the score details were opened from (the person's turn, or the hand-over), to go back to.
    int detailsOpenedFrom = GAME_STATE_NORMAL;
    bool saveFailing = false;
    engine::Action* pendingNextTurn = nullptr;
    bool gameOver = false;
    bool onlyMainHuman = true;
    bool loaded = false;
    bool turnsHeld = false;
};
