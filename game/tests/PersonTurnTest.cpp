// A person's turn through the game screen, headless: tiles dragged from the rack
// as a person would drag them, the footer buttons pressed, the popups answered,
// and what the screen, the record and the statistics then hold.
#include "Bot.h"
#include "CandidateListener.h"
#include "MoveHistory.h"
#include "PlayTestSupport.h"
#include "Rules.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "ScreenTestSupport.h"
#include "StatisticsManager.h"
#include "common/MessagePopup.h"
#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/GameScene.h"
#include "play/HistoryView.h"
#include "play/HumanPlayer.h"
#include "play/MoveBadge.h"
#include "play/Score.h"
#include "play/UnseenView.h"

#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <functional>

using playtest::drag;

namespace {

class PersonTurn : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SavingParam::saveLanguageCode("en");
        SavingParam::setAutozoomBoard(false);
    }
    void TearDown() override {
        game = nullptr;
        engine::SceneManager::shared().reset();
        ScreenTest::TearDown();
    }

    // Starts a game of these seats and lets its set-up run.
    void start(std::vector<SavedPlayerStruct> seats, long seed = 5) {
        GameOptions options;
        options.setup = GameSetup{std::move(seats), "us_owl2", "classic"};
        options.seed = seed;
        engine::SceneManager::shared().replaceScene(GameScene::scene(options));
        advance(0.05f);
        game = GameScene::getInstance();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->isLoaded());
    }
    static SavedPlayerStruct person(const char* name, bool main = true) {
        return {main ? "MainHumanPlayer" : "HumanPlayer", -1, name, "US_OWL2"};
    }
    static SavedPlayerStruct bot(const char* name, int level = 1) { return {"Bot", level, name, "US_OWL2"}; }

    // Waits out a computer's turn (its one-second pause included).
    void letComputersPlay() {
        for (int i = 0; i < 20 && !game->isGameOver() && !GameScene::isPerson(game->getCurrentPlayer()); ++i)
            advance(1.05f);
    }
    HumanPlayer* person() const { return game->currentPerson(); }
    Board* board() const { return game->getBoard(); }

    engine::Point slotPoint(int slot) const {
        engine::Sprite* tile = person()->rackTile(slot);
        return person()->getRackLayer()->convertToWorldSpace(Board::getPositionCenterOfSprite(tile));
    }
    engine::Point squarePoint(Pos pos) const {
        float side = board()->getSquareSize() / board()->getScaleFactor();
        engine::Point corner =
            board()->getSquareSpritePositionFromCoord(pos % Rules::xsize(), pos / Rules::xsize());
        return board()->getSquaresLayer()->convertToWorldSpace(corner + engine::Point(side / 2, -side / 2));
    }
    // Drags the rack tile of this value ("e", "*") onto a square; false when the rack has none.
    bool dropTile(char value, Pos pos) {
        for (int i = 0; i < Rules::maxRackTiles(); ++i) {
            if (person()->rackTile(i)->userData() != std::string(1, value)) continue;
            drag(*view, slotPoint(i), squarePoint(pos));
            return true;
        }
        return false;
    }
    // Lays `move` as a person would: each tile dragged, each blank's letter typed.
    void lay(const Move& move) {
        for (const Put& put : move) {
            char letter = static_cast<char>(std::tolower(put.tile()));
            ASSERT_TRUE(dropTile(put.joker ? '*' : letter, put.pos())) << person()->letters;
            if (put.joker) {
                ASSERT_EQ(game->getState(), GAME_STATE_JOKER);
                view->type(std::string(1, letter));
                playtest::press(*view, game->getJokerPopup()->validateItem());
                ASSERT_EQ(game->getState(), GAME_STATE_NORMAL);
            }
        }
    }
    void press(engine::MenuItem* item) { playtest::press(*view, item); }
    GameMenu& menu() const { return *game->getGameMenu(); }

    GameScene* game = nullptr;
};

// A strong computer that tells the person what to play: it follows every placed move.
class Coach {
  public:
    Coach() : bot("coach", "us_owl2.trie", 4) {}
    Move suggest(GameScene& game, const std::string& rack) {
        for (; seen < game.moves.size(); ++seen)
            if (!isPass(game.moves[seen]) && !isExchange(game.moves[seen])) bot.apply(game.moves[seen]);
        bot.letters = rack;
        Move m = bot.getMove();
        score = bot.getScoreMove();
        return m;
    }
    int score = 0;

  private:
    Bot bot;
    size_t seen = 0;
};

} // namespace

TEST_F(PersonTurn, APersonPlaysAWholeGameAgainstTheComputerByDragging) {
    start({person("Ann"), bot("Bob", 2)});
    Coach coach;
    int turns = 0, tilesLaid = 0, best = 0;
    while (!game->isGameOver() && turns < 60) {
        letComputersPlay();
        if (game->isGameOver()) break;
        ASSERT_EQ(game->getState(), GAME_STATE_NORMAL);
        ASSERT_TRUE(person()->getRackLayer()->isVisible()) << "one person: the rack stays in view";
        ++turns;
        size_t recorded = game->moves.size();
        Move move = coach.suggest(*game, person()->letters);
        if (move.empty()) {
            press(menu().getPassItem());
            ASSERT_EQ(game->getState(), GAME_STATE_CONFIRM_PASS);
            press(game->getPassPopup()->yesItem());
            ASSERT_GT(game->moves.size(), recorded);
            EXPECT_TRUE(isPass(game->moves[recorded]));
            continue;
        }
        lay(move);
        ASSERT_TRUE(menu().getPlayItem()->isEnabled());
        press(menu().getPlayItem());
        ASSERT_EQ(game->getMessagePopup(), nullptr) << game->getMessagePopup()->message();
        ASSERT_GT(game->moves.size(), recorded);
        std::sort(move.begin(), move.end());
        EXPECT_EQ(game->moves[recorded], move) << "the person's move, tile by tile in square order";
        EXPECT_EQ(game->scores[recorded], coach.score) << "the person's move scores what the computer scores";
        EXPECT_NE(game->getScorePopin(), nullptr) << "the +N pop-in";
        for (const Put& put : move)
            EXPECT_EQ(board()->at(put.pos()), put.tile());
        EXPECT_TRUE(board()->getPlacedTiles().empty());
        tilesLaid += static_cast<int>(move.size());
        best = std::max(best, coach.score);
    }
    ASSERT_TRUE(game->isGameOver());
    EXPECT_GT(turns, 3);
    EXPECT_EQ(StatisticsManager::getTilesPlayed(), tilesLaid);
    EXPECT_EQ(StatisticsManager::getBestMove(), best);
}

TEST_F(PersonTurn, ARefusedMoveWarnsKeepsTheTurnAndCountsNothing) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    size_t recorded = game->moves.size();
    // Two tiles on two far squares: not in one line.
    ASSERT_TRUE(dropTile(person()->rackTile(0)->userData()[0], 0));
    ASSERT_TRUE(dropTile(person()->rackTile(1)->userData()[0], Rules::numFields() - 1));
    press(menu().getPlayItem());
    ASSERT_EQ(game->getState(), GAME_STATE_MESSAGE);
    ASSERT_NE(game->getMessagePopup(), nullptr);
    EXPECT_EQ(game->getMessagePopup()->title(), Utils::localizedString("human.player.warning.popup.title"));
    EXPECT_EQ(game->getMessagePopup()->message(),
              Utils::localizedString("human.player.letters.must.aligned"));
    EXPECT_NE(game->getSmokeView(), nullptr);
    EXPECT_FALSE(menu().getFooterMenu()->isEnabled()) << "the menus are off under a popup";
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_MESSAGE) << "Back does nothing in the message popup";
    press(game->getMessagePopup()->okItem());
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_EQ(game->getMessagePopup(), nullptr);
    EXPECT_EQ(game->getSmokeView(), nullptr);
    EXPECT_TRUE(menu().getFooterMenu()->isEnabled());
    EXPECT_TRUE(menu().getPlayItem()->isEnabled()) << "the footer is given back for the tiles on the board";
    EXPECT_EQ(game->moves.size(), recorded);
    EXPECT_EQ(board()->getPlacedTiles().size(), 2u) << "the tiles stay where they were put";
    EXPECT_EQ(StatisticsManager::getTilesPlayed(), 0);
    EXPECT_EQ(StatisticsManager::getBestMove(), 0);
    // Get back empties the board and sets the footer for a turn without tiles down.
    press(menu().getGetBackItem());
    EXPECT_TRUE(board()->getPlacedTiles().empty());
    EXPECT_FALSE(menu().getPlayItem()->isEnabled());
    EXPECT_TRUE(menu().getPassItem()->isEnabled());
}

TEST_F(PersonTurn, ABlankAsksForItsLetterBeforeAnythingElse) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    person()->letters = "*ABCDEF";
    person()->displayTilesFromLetters();
    Pos free = 0;
    while (!board()->isboardEmptyAtPosition(free))
        ++free;
    ASSERT_TRUE(dropTile('*', free));
    ASSERT_EQ(game->getState(), GAME_STATE_JOKER);
    JokerPopup* popup = game->getJokerPopup();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(menu().getFooterMenu()->isEnabled());
    view->pressBack();
    press(menu().getPlayItem());
    EXPECT_EQ(game->getState(), GAME_STATE_JOKER) << "neither Back nor the footer leave the popup";
    view->type("4");
    press(popup->validateItem());
    EXPECT_EQ(game->getState(), GAME_STATE_JOKER) << "no letter, no validation";
    view->type("q");
    press(popup->validateItem());
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(game->getSmokeView(), nullptr);
    EXPECT_EQ(board()->getPlacedTiles().at(0)->userData(), "q*");
    EXPECT_EQ(playtest::textsUnder(board()->getPlacedTiles()[0]), "Q");
    EXPECT_EQ(popup->letter(), 0) << "the popup is empty for the next blank";
}

TEST_F(PersonTurn, TheExchangeViewTakesTheTappedTilesOnly) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    size_t recorded = game->moves.size();
    std::string before = person()->letters;
    press(menu().getExchangeItem());
    ASSERT_EQ(game->getState(), GAME_STATE_EXCHANGE);
    ExchangeView* exchange = game->getExchangeView();
    EXPECT_FALSE(exchange->okItem()->isEnabled());
    view->tap(slotPoint(5));
    EXPECT_TRUE(exchange->okItem()->isEnabled());
    view->tap(slotPoint(5));
    EXPECT_FALSE(exchange->okItem()->isEnabled()) << "disabled again once nothing is chosen";
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL) << "Back cancels the exchange";
    EXPECT_EQ(game->getExchangeView(), nullptr);
    EXPECT_EQ(person()->rackTile(5)->opacity(), 255);

    press(menu().getExchangeItem());
    view->tap(slotPoint(6));
    view->tap(slotPoint(2));
    // Recorded as the rack shows the tiles, lower case, in the order tapped.
    std::string given = {char(std::tolower(before[6])), char(std::tolower(before[2]))};
    press(game->getExchangeView()->okItem());
    ASSERT_GT(game->moves.size(), recorded);
    EXPECT_EQ(game->moves[recorded], (Move{Put(EXCHANGE_POS, given[0]), Put(EXCHANGE_POS, given[1])}));
    EXPECT_EQ(game->scores[recorded], 0);
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_EQ(game->getSmokeView(), nullptr);
}

TEST_F(PersonTurn, PassAsksFirstAndNoKeepsTheTurn) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    size_t recorded = game->moves.size();
    press(menu().getPassItem());
    ASSERT_EQ(game->getState(), GAME_STATE_CONFIRM_PASS);
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_CONFIRM_PASS);
    press(game->getPassPopup()->noItem());
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_EQ(game->getPassPopup(), nullptr);
    EXPECT_EQ(game->moves.size(), recorded);
    press(menu().getPassItem());
    press(game->getPassPopup()->yesItem());
    ASSERT_GT(game->moves.size(), recorded);
    EXPECT_TRUE(isPass(game->moves[recorded]));
}

TEST_F(PersonTurn, FooterActionsDoNothingDuringTheComputersTurn) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    press(menu().getPassItem());
    press(game->getPassPopup()->yesItem());
    // The computer has moved and its one-second pause runs: the turn is still its own.
    ASSERT_FALSE(GameScene::isPerson(game->getCurrentPlayer()));
    size_t recorded = game->moves.size();
    game->passCallback(nullptr);
    game->exchangeCallback(nullptr);
    game->playTurnCallback(nullptr);
    game->shuffleCallback(nullptr);
    game->getBackCallback(nullptr);
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_EQ(game->getPassPopup(), nullptr);
    EXPECT_EQ(game->getExchangeView(), nullptr);
    EXPECT_EQ(game->moves.size(), recorded);
}

TEST_F(PersonTurn, ADoubleTapIsTwoTapsLessThanThreeHundredthsApart) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    engine::Point centre = playtest::centreOf(board()->getBorder());
    struct Case {
        float gap;
        bool zooms;
    };
    for (Case c : {Case{0.25f, true}, Case{0.3f, false}, Case{0.1f, true}}) {
        board()->zoomOutBoard();
        view->tap(centre);
        view->advance(c.gap);
        view->tap(centre);
        EXPECT_EQ(board()->isZoomed(), c.zooms) << c.gap;
        view->advance(1);
    }
    // A drag does not open the window of a double tap.
    board()->zoomOutBoard();
    drag(*view, centre, centre + engine::Point(3, 3));
    view->advance(0.1f);
    view->tap(centre);
    EXPECT_FALSE(board()->isZoomed());
}

TEST_F(PersonTurn, TwoPeopleHandTheDeviceOverAndNeverSeeEachOthersRack) {
    start({person("Ann"), person("Cid", false), bot("Bob")});
    letComputersPlay();
    ASSERT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
    HandOverButton* button = game->getNextPlayerButton();
    ASSERT_NE(button, nullptr);
    std::vector<HumanPlayer*> people;
    for (Player* p : game->getPlayers())
        if (auto* h = dynamic_cast<HumanPlayer*>(p)) people.push_back(h);
    ASSERT_EQ(people.size(), 2u);
    for (int round = 0; round < 3; ++round) {
        letComputersPlay();
        ASSERT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->label()->string(), game->getCurrentPlayer()->name() + "\u2019s turn");
        for (HumanPlayer* h : people)
            EXPECT_FALSE(h->getRackLayer()->isVisible()) << "no rack before the hand-over";
        EXPECT_FALSE(menu().getPassItem()->isEnabled());
        EXPECT_TRUE(menu().getMenuButtonItem()->isEnabled());
        view->pressBack();
        EXPECT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER) << "Back waits for the hand-over";
        press(button->item());
        EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
        EXPECT_FALSE(button->isVisible());
        for (HumanPlayer* h : people)
            EXPECT_EQ(h->getRackLayer()->isVisible(), h == person()) << h->name();
        EXPECT_TRUE(menu().getPassItem()->isEnabled());
        press(menu().getPassItem());
        press(game->getPassPopup()->yesItem());
    }
}

// The score details or the in-game menu opened during a computer's turn: when
// the turn comes to the next person, the details close so that the hand-over
// button can be seen and pressed (rather than lie hidden under them while every
// other touch is ignored), and the menu stays until the Back key or back to the
// board brings the hand-over.
TEST_F(PersonTurn, TheHandOverAfterDetailsOrMenuOpenedDuringAComputersTurn) {
    start({person("Ann"), person("Cid", false), bot("Bob")});
    int seen = 0;
    for (int turn = 0; turn < 12 && seen < 2; ++turn) {
        letComputersPlay();
        if (game->getState() == GAME_STATE_NEXT_PLAYER) press(game->getNextPlayerButton()->item());
        ASSERT_EQ(game->getState(), GAME_STATE_NORMAL);
        press(menu().getPassItem());
        press(game->getPassPopup()->yesItem());
        if (GameScene::isPerson(game->getCurrentPlayer())) continue;
        // The computer has played and the screen waits a second before the next turn.
        const bool details = seen == 0;
        if (details) {
            view->tap(playtest::centreOf(game->getScore()->getStrip()));
            ASSERT_EQ(game->getState(), GAME_STATE_SCORE_DETAILS);
        } else {
            view->pressBack();
            ASSERT_EQ(game->getState(), GAME_STATE_MENU);
        }
        advance(1.05f);
        if (!GameScene::isPerson(game->getCurrentPlayer())) continue;
        ++seen;
        advance(0.2f);
        if (details) {
            EXPECT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
            EXPECT_EQ(game->getScore()->getDetailsNode()->position(), game->getScore()->getClosedPosition());
            EXPECT_EQ(game->getSmokeView(), nullptr);
        } else {
            EXPECT_EQ(game->getState(), GAME_STATE_MENU);
            view->pressBack();
            EXPECT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
            EXPECT_EQ(game->getGamePopup(), nullptr);
        }
        EXPECT_TRUE(menu().getMenuButtonItem()->isEnabled());
        press(game->getNextPlayerButton()->item());
        EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
        EXPECT_TRUE(person()->getRackLayer()->isVisible());
    }
    EXPECT_EQ(seen, 2) << "too few computer's turns before a person's";
}

// The Back key pressed while a tile is being dragged waits for the drop: a menu
// opened under the finger would leave the tile floating where it was let go,
// neither on a square nor in the rack.
TEST_F(PersonTurn, TheBackKeyDuringADragLeavesTheDropToFinish) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    ASSERT_EQ(game->getState(), GAME_STATE_NORMAL);
    const char value = person()->rackTile(0)->userData()[0];
    const engine::Point from = slotPoint(0), to = squarePoint(0);
    view->touchDown(from);
    view->touchMove(from + (to - from) * 0.5f);
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL) << "no menu in the middle of a drag";
    view->touchMove(to);
    view->touchUp(to);
    ASSERT_EQ(board()->getPlacedTiles().size(), 1u);
    EXPECT_EQ(board()->getPlacedTiles()[0]->userData()[0], value);
    EXPECT_EQ(board()->getPosFromSquare(board()->getPlacedTiles()[0]), 0);
    // Once the finger is up, the Back key opens the menu as ever.
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_MENU);
}

// Leaving by the in-game menu in the second after a computer's move: the
// pending next turn dies with the screen and touches neither the new game nor
// the saved one.
TEST_F(PersonTurn, LeavingDuringTheComputersPauseEndsItsPendingTurn) {
    for (bool replay : {true, false}) {
        start({person("Ann"), bot("Bob")});
        letComputersPlay();
        press(menu().getPassItem());
        press(game->getPassPopup()->yesItem());
        ASSERT_FALSE(GameScene::isPerson(game->getCurrentPlayer())) << "Bob's second is running";
        const std::string saved = engine::SettingsStore::shared().getString("UD_KEY_MOVES");
        view->pressBack();
        ASSERT_EQ(game->getState(), GAME_STATE_MENU);
        if (replay) {
            game->replayCallback();
            ASSERT_NE(game->getConfirmReplayPopup(), nullptr) << "a game not over is not thrown away unasked";
            press(game->getConfirmReplayPopup()->button(1));
        } else
            game->backToHomeCallback();
        advance(2.0f);
        EXPECT_EQ(engine::SettingsStore::shared().getString("UD_KEY_MOVES") == saved, !replay) << replay;
        if (replay) {
            GameScene* next = GameScene::getInstance();
            ASSERT_NE(next, nullptr);
            EXPECT_LE(next->moves.size(), 2u) << "only the new game's own turns";
        } else {
            EXPECT_EQ(GameScene::getInstance(), nullptr);
        }
        game = nullptr;
        engine::SceneManager::shared().reset();
    }
}

// The in-game menu opened while the hand-over button waits: back to the board
// returns to the wait, with the footer still off, rather than to a turn that
// nobody has taken up.
TEST_F(PersonTurn, TheInGameMenuDuringTheHandOverReturnsToTheHandOver) {
    start({person("Ann"), person("Cid", false)});
    ASSERT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
    HandOverButton* button = game->getNextPlayerButton();
    for (bool byBackKey : {false, true}) {
        press(menu().getMenuButtonItem());
        ASSERT_EQ(game->getState(), GAME_STATE_MENU);
        if (byBackKey) {
            view->pressBack();
        } else {
            // The first button of the popup's column is back to the board.
            engine::MenuItem* backToBoard = nullptr;
            std::function<void(engine::Node*)> find = [&](engine::Node* n) {
                if (auto* item = dynamic_cast<engine::MenuItem*>(n); item && !backToBoard) backToBoard = item;
                for (auto& child : n->children())
                    find(child.get());
            };
            find(game->getGamePopup());
            ASSERT_NE(backToBoard, nullptr);
            press(backToBoard);
        }
        EXPECT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER) << (byBackKey ? "Back" : "button");
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(menu().getPassItem()->isEnabled());
        EXPECT_FALSE(menu().getExchangeItem()->isEnabled());
        EXPECT_TRUE(menu().getMenuButtonItem()->isEnabled());
        press(menu().getPassItem());
        EXPECT_EQ(game->getPassPopup(), nullptr) << "no pass before the hand-over";
    }
    press(button->item());
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_TRUE(person()->getRackLayer()->isVisible());
    EXPECT_TRUE(menu().getPassItem()->isEnabled());
}

// After the end the board only shows the game: the rack left on view lays nothing.
TEST_F(PersonTurn, ARackLeftOnViewAfterTheEndLaysNothing) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    HumanPlayer* ann = person();
    Player* bob = game->getPlayers()[game->getPlayers()[0] == ann ? 1 : 0];
    // Ann lays a word; Bob, left with no tile, passes from then on, and the sixth
    // pass in a row, the game's last turn, is Ann's.
    bob->letters.clear();
    Coach coach;
    lay(coach.suggest(*game, ann->letters));
    press(menu().getPlayItem());
    for (int i = 0; i < 10 && !game->isGameOver(); ++i) {
        letComputersPlay();
        if (game->isGameOver()) break;
        press(menu().getPassItem());
        press(game->getPassPopup()->yesItem());
    }
    ASSERT_TRUE(game->isGameOver());
    ASSERT_EQ(game->getCurrentPlayer(), ann) << "the game ended on Ann's pass";
    view->pressBack();
    ASSERT_EQ(game->getState(), GAME_STATE_NORMAL);
    ASSERT_TRUE(ann->getRackLayer()->isVisible());
    engine::Point from =
        ann->getRackLayer()->convertToWorldSpace(Board::getPositionCenterOfSprite(ann->rackTile(0)));
    Pos free = 0;
    while (!board()->isboardEmptyAtPosition(free))
        ++free;
    drag(*view, from, squarePoint(free));
    EXPECT_TRUE(board()->getPlacedTiles().empty());
}

// While a person lays tiles the badge over the play button says what pressing
// play would: the points (the score the move then gets), or the first rule the
// tiles break, or the first word the lexicon lacks. Taking the tiles back hides it.
TEST_F(PersonTurn, TheBadgeTellsWhatTheTilesLaidWouldDo) {
    start({person("Ann"), person("Cid", false)});
    ASSERT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
    press(game->getNextPlayerButton()->item());
    MoveBadge* badge = game->getMoveBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    const Pos star = Rules::startPos();
    struct Case {
        const char* name;
        std::vector<std::pair<char, Pos>> tiles;
        std::string badge;
    };
    const std::string pts = Utils::localizedString("game.scene.points.symbol.label");
    auto rulesOnAnEmptyBoard = std::vector<Case>{
        {"not in one line",
         {{'c', star}, {'a', star + 16}},
         Utils::localizedString("game.scene.badge.not.aligned")},
        {"a gap", {{'c', star}, {'t', star + 2}}, Utils::localizedString("game.scene.badge.gap")},
        {"off the star", {{'c', 0}, {'a', 1}}, Utils::localizedString("game.scene.badge.off.star")},
        {"a word the lexicon lacks", {{'c', star}, {'t', star + 1}}, "CT: not a word"},
    };
    for (const Case& c : rulesOnAnEmptyBoard) {
        person()->letters = "CATDOGS";
        person()->displayTilesFromLetters();
        for (auto [letter, pos] : c.tiles)
            ASSERT_TRUE(dropTile(letter, pos)) << c.name;
        EXPECT_TRUE(badge->isVisible()) << c.name;
        EXPECT_EQ(badge->text(), c.badge) << c.name;
        press(menu().getGetBackItem());
        EXPECT_FALSE(badge->isVisible()) << c.name << ": no tile laid, no badge";
    }
    // CAT on the star: the badge's points are the points the move gets.
    lay({Put(star, 'C'), Put(star + 1, 'A'), Put(star + 2, 'T')});
    const std::string promised = badge->text();
    press(menu().getPlayItem());
    ASSERT_FALSE(game->scores.empty());
    EXPECT_EQ(promised, std::to_string(game->scores.back()) + pts);
    EXPECT_FALSE(badge->isVisible()) << "the move is played";
    // Cid's turn: tiles away from CAT are not joined.
    press(game->getNextPlayerButton()->item());
    person()->letters = "DOGSEAT";
    person()->displayTilesFromLetters();
    ASSERT_TRUE(dropTile('d', 0));
    ASSERT_TRUE(dropTile('o', 1));
    EXPECT_EQ(badge->text(), Utils::localizedString("game.scene.badge.not.joined"));
}

// The last placement's tiles are marked on the board until the next placement
// (a pass leaves them), the header tells the last turn, the current seat stands
// out in the table, and the tiles being laid look apart from the played ones.
TEST_F(PersonTurn, TheLastMoveIsMarkedAndToldUntilTheNextOne) {
    start({person("Ann"), person("Cid", false)});
    Score* score = game->getScore();
    const engine::Color3B white{255, 255, 255};
    const ScreenLayout::Rgb laid = ScreenLayout::laidThisTurnTint;
    auto seatOf = [&](Player* p) {
        return int(std::find(game->getPlayers().begin(), game->getPlayers().end(), p) -
                   game->getPlayers().begin());
    };
    press(game->getNextPlayerButton()->item());
    EXPECT_EQ(score->getMarkedSeat(), seatOf(person()));
    const std::string first = person()->name(), second = first == "Ann" ? "Cid" : "Ann";
    const Pos star = Rules::startPos();
    person()->letters = "CATDOGS";
    person()->displayTilesFromLetters();
    lay({Put(star, 'C'), Put(star + 1, 'A'), Put(star + 2, 'T')});
    for (const auto& tile : board()->getPlacedTiles())
        EXPECT_EQ(tile->color(), (engine::Color3B{laid.r, laid.g, laid.b}))
            << "tiles laid this turn look apart";
    press(menu().getPlayItem());
    const std::vector<Pos> cat = {star, star + 1, star + 2};
    EXPECT_EQ(board()->markedSquares(), cat);
    for (Pos p : cat)
        EXPECT_NE(board()->tileSpriteAt(p)->color(), white);
    EXPECT_EQ(score->getLastMoveLabel()->string(), first + ": CAT " + std::to_string(game->scores.back()));
    EXPECT_EQ(score->getMarkedSeat(), seatOf(game->getCurrentPlayer())) << "the next seat's turn";
    EXPECT_EQ(game->getCurrentPlayer()->name(), second);

    // The second person passes: CAT stays marked, and the header says so.
    press(game->getNextPlayerButton()->item());
    press(menu().getPassItem());
    press(game->getPassPopup()->yesItem());
    EXPECT_EQ(score->getLastMoveLabel()->string(), second + ": passed");
    EXPECT_EQ(board()->markedSquares(), cat);

    // The first places again: only the new tile is marked.
    press(game->getNextPlayerButton()->item());
    person()->letters = "SDOGEIR";
    person()->displayTilesFromLetters();
    lay({Put(star + 3, 'S')});
    press(menu().getPlayItem());
    EXPECT_EQ(board()->markedSquares(), std::vector<Pos>{star + 3});
    for (Pos p : cat)
        EXPECT_EQ(board()->tileSpriteAt(p)->color(), white);
    EXPECT_EQ(score->getLastMoveLabel()->string(), first + ": CATS " + std::to_string(game->scores.back()));
}

// With two people the score details open from the hand-over, which shows no
// rack, and closing them comes back to the hand-over.
TEST_F(PersonTurn, TheScoreDetailsOpenFromTheHandOver) {
    start({person("Ann"), person("Cid", false)});
    ASSERT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
    view->tap(playtest::centreOf(game->getScore()->getStrip()));
    advance(0.2f);
    EXPECT_EQ(game->getState(), GAME_STATE_SCORE_DETAILS);
    EXPECT_EQ(game->getScore()->getDetailsNode()->position(), game->getScore()->getOpenPosition());
    for (Player* p : game->getPlayers())
        EXPECT_FALSE(static_cast<HumanPlayer*>(p)->getRackLayer()->isVisible()) << p->name();
    // The touch that closes them does not hand the device over.
    view->tap(playtest::centreOf(game->getNextPlayerButton()->item()));
    advance(0.2f);
    EXPECT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
    EXPECT_EQ(game->getScore()->getDetailsNode()->position(), game->getScore()->getClosedPosition());
    EXPECT_TRUE(game->getNextPlayerButton()->isVisible());
    EXPECT_FALSE(menu().getPlayItem()->isEnabled());
    press(game->getNextPlayerButton()->item());
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
}

// "Play again" during a game not over asks first: No goes back to the in-game
// menu with the game untouched (nothing counted, nothing saved over), Yes starts
// the new game and counts it.
TEST_F(PersonTurn, PlayAgainAsksBeforeAbandoningAGameNotOver) {
    start({person("Ann"), bot("Bob")});
    letComputersPlay();
    const int played = StatisticsManager::getNbGames();
    const std::string saved = engine::SettingsStore::shared().getString("UD_KEY_MOVES");
    view->pressBack();
    ASSERT_EQ(game->getState(), GAME_STATE_MENU);
    game->replayCallback();
    MessagePopup* ask = game->getConfirmReplayPopup();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message(), "Abandon this game and start a new one?");
    press(ask->button(0));
    EXPECT_EQ(game->getState(), GAME_STATE_MENU) << "No: back to the in-game menu";
    advance(0.1f);
    EXPECT_EQ(GameScene::getInstance(), game);
    EXPECT_EQ(StatisticsManager::getNbGames(), played);
    EXPECT_EQ(engine::SettingsStore::shared().getString("UD_KEY_MOVES"), saved);
    game->replayCallback();
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_MENU) << "Back answers no";
    game->replayCallback();
    press(game->getConfirmReplayPopup()->button(1));
    advance(0.1f);
    advance(0.1f);
    ASSERT_NE(GameScene::getInstance(), nullptr);
    EXPECT_NE(GameScene::getInstance(), game);
    EXPECT_EQ(StatisticsManager::getNbGames(), played + 1);
    game = GameScene::getInstance();
}

// The history from the in-game menu: a row per turn (words and square for a
// placement, a pass named), newest at the bottom; tapping a row marks that move's
// tiles on the board until the next touch, which brings back the last move's.
TEST_F(PersonTurn, TheHistoryListsTheTurnsAndATappedRowMarksItsMove) {
    start({person("Ann"), person("Cid", false)});
    const Pos star = Rules::startPos();
    press(game->getNextPlayerButton()->item());
    const std::string first = person()->name(), second = first == "Ann" ? "Cid" : "Ann";
    person()->letters = "CATDOGS";
    person()->displayTilesFromLetters();
    lay({Put(star, 'C'), Put(star + 1, 'A'), Put(star + 2, 'T')});
    press(menu().getPlayItem());
    const int cat = game->scores.back();
    press(game->getNextPlayerButton()->item());
    press(menu().getPassItem());
    press(game->getPassPopup()->yesItem());
    press(game->getNextPlayerButton()->item());
    person()->letters = "SDOGEIR";
    person()->displayTilesFromLetters();
    lay({Put(star + 3, 'S')});
    press(menu().getPlayItem());
    press(game->getNextPlayerButton()->item());

    view->pressBack();
    ASSERT_EQ(game->getState(), GAME_STATE_MENU);
    game->displayHistoryView();
    HistoryView* history = game->getHistoryView();
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->rowCount(), 3);
    EXPECT_EQ(history->rowText(0), first + "|CAT|8H|" + std::to_string(cat));
    EXPECT_EQ(history->rowText(1), second + "|passed||0");
    EXPECT_EQ(history->rowText(2), first + "|CATS|8H|" + std::to_string(game->scores.back()));
    EXPECT_EQ(history->firstShown(), 0) << "three rows fit";
    view->tap(history->rowCentre(0));
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_EQ(board()->markedSquares(), (std::vector<Pos>{star, star + 1, star + 2}));
    view->tap(squarePoint(0));
    EXPECT_EQ(board()->markedSquares(), std::vector<Pos>{star + 3}) << "the next touch: the last move again";
}

// A long history scrolls: the newest rows show first, a finger dragged down
// brings the oldest into view, and the ends hold.
TEST_F(PersonTurn, ALongHistoryScrollsBetweenItsEnds) {
    start({person("Ann"), bot("Bob", 0)});
    for (int i = 0; i < 30 && !game->isGameOver(); ++i) {
        letComputersPlay();
        if (game->isGameOver()) break;
        press(menu().getPassItem());
        press(game->getPassPopup()->yesItem());
    }
    std::vector<HistoryRow> rows = moveHistory(game->moves, game->scores, 2);
    view->pressBack();
    game->displayHistoryView();
    HistoryView* history = game->getHistoryView();
    ASSERT_NE(history, nullptr);
    ASSERT_GT(history->rowCount(), history->rowsShown()) << "more turns than fit";
    EXPECT_EQ(history->firstShown(), history->rowCount() - history->rowsShown());
    engine::Point top = history->rowCentre(history->firstShown());
    drag(*view, top, top - engine::Point(0, 2000));
    EXPECT_EQ(history->firstShown(), 0);
    drag(*view, top - engine::Point(0, 200), top + engine::Point(0, 2000));
    EXPECT_EQ(history->firstShown(), history->rowCount() - history->rowsShown());
    EXPECT_EQ(game->getState(), GAME_STATE_HISTORY) << "a drag picks no row";
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
}

// A tap on the bag shows the tiles not seen by the person whose rack is in view:
// the bag and the other racks together, never a rack apart; with two people,
// each sees their own count.
TEST_F(PersonTurn, TheBagShowsTheTilesNotSeenByThePersonInView) {
    for (bool twoPeople : {false, true}) {
        if (twoPeople)
            start({person("Ann"), person("Cid", false), bot("Bob")});
        else
            start({person("Ann"), bot("Bob")});
        for (int i = 0; i < 6 && !(person() && game->getState() == GAME_STATE_NORMAL); ++i) {
            letComputersPlay();
            if (game->getState() == GAME_STATE_NEXT_PLAYER) press(game->getNextPlayerButton()->item());
        }
        ASSERT_NE(person(), nullptr);
        // What the person may know, counted apart: the bag and every other rack.
        std::map<Square, int> expected;
        for (Square t : game->getBag()->getLetters())
            ++expected[t];
        for (Player* seat : game->getPlayers())
            if (seat != person())
                for (char c : seat->letters)
                    ++expected[Square(c)];
        view->tap(playtest::centreOf(game->getBag()->getNode()->children()[0].get()));
        UnseenView* unseen = game->getUnseenView();
        ASSERT_NE(unseen, nullptr) << twoPeople;
        std::string listing;
        for (auto [tile, n] : expected)
            listing += (listing.empty() ? "" : "|") + std::string(1, char(tile)) + " " + std::to_string(n);
        EXPECT_EQ(unseen->listing(), listing) << twoPeople;
        EXPECT_EQ(unseen->bagLine()->string(), std::to_string(game->getBag()->nbTilesLeft()) + " in the bag");
        view->tap(engine::Point(10, 10));
        EXPECT_EQ(game->getState(), GAME_STATE_NORMAL) << "a tap closes it";
        EXPECT_EQ(game->getUnseenView(), nullptr);
    }
}

namespace {

// The in-game menu's button with this text, or none.
engine::MenuItem* menuButton(GameScene& game, const std::string& text) {
    if (!game.getGamePopup()) return nullptr;
    for (auto& child : game.getGamePopup()->children())
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
            for (auto& item : menu->children())
                if (auto* button = dynamic_cast<engine::MenuItem*>(item.get()))
                    if (buttonLabel(button) && buttonLabel(button)->string() == text) return button;
    return nullptr;
}

// The highest score of any placement of the rack on the board, by the generator alone.
struct TopScore : CandidateListener {
    int top = 0;
    void candidate(const Move&, bool, int score) override { top = std::max(top, score); }
};

} // namespace

// Off by default: no hint is offered. With hints allowed, the in-game menu's hint
// lays the best-scoring placement's tiles as if dragged, counts it for the seat in
// the score details and in the saved game (a resume keeps both), and the game's
// moves count in no best-move statistic.
TEST_F(PersonTurn, AHintLaysTheBestPlacementOnlyInAGameThatAllowsHints) {
    const std::string hintText = Utils::localizedString("game.scene.hint.button");
    start({person("Ann"), bot("Karl")});
    letComputersPlay();
    ASSERT_TRUE(person());
    game->displayMainMenuGamePopup();
    EXPECT_FALSE(menuButton(*game, hintText)) << "no hint in a game without hints";
    EXPECT_TRUE(menuButton(*game, Utils::localizedString("game.scene.history.title")));
    game->backToBoardCallback();

    GameOptions options;
    options.setup = GameSetup{{person("Ann"), bot("Karl")}, "us_owl2", "classic", true};
    options.seed = 5;
    engine::SceneManager::shared().replaceScene(GameScene::scene(options));
    advance(0.05f);
    game = GameScene::getInstance();
    ASSERT_TRUE(game && game->isLoaded());
    letComputersPlay();
    ASSERT_TRUE(person());
    const size_t seat = size_t(std::find(game->getPlayers().begin(), game->getPlayers().end(), person()) -
                               game->getPlayers().begin());
    game->displayMainMenuGamePopup();
    engine::MenuItem* hint = menuButton(*game, hintText);
    ASSERT_TRUE(hint);
    // Five buttons inside the popup, none over another.
    for (auto& child : game->getGamePopup()->children())
        if (auto* column = dynamic_cast<engine::Menu*>(child.get())) {
            float below = 1e9f;
            for (auto& item : column->children()) {
                engine::Rect box = item->boundingBox();
                EXPECT_GE(column->convertToWorldSpace(box.origin).y,
                          game->getGamePopup()->convertToWorldSpace(engine::Point(0, 0)).y);
                EXPECT_LE(box.maxY(), below);
                below = box.minY();
            }
        }
    // What the generator finds best for this rack and board is what the hint is to lay.
    Bot finder("check", "us_owl2.trie", 0);
    Move tiles;
    for (Pos p = 0; p < Rules::numFields(); ++p)
        if (!board()->empty(p)) tiles.push_back(Put(p, board()->at(p), board()->isJoker(p)));
    if (!tiles.empty()) finder.apply(tiles);
    finder.letters = person()->letters;
    TopScore top;
    finder.generateCandidates(&top);
    press(hint);
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_GT(board()->getPlacedTiles().size(), 0u) << "the hint's tiles lie on the board";

    const size_t before = game->moves.size();
    press(menu().getPlayItem());
    ASSERT_GT(game->moves.size(), before)
        << "the hinted placement is a move; state " << game->getState() << " "
        << (game->getMessagePopup() ? game->getMessagePopup()->message() : std::string()) << " placed "
        << board()->getPlacedTiles().size() << " enabled " << menu().getPlayItem()->isEnabled();
    EXPECT_EQ(game->scores[before], top.top);
    EXPECT_EQ(StatisticsManager::getBestMove(), 0) << "a game with hints counts in no best move";

    // Counted: in the score details and in the saved game, which a resume reads back.
    std::vector<int> used(game->getPlayers().size(), 0);
    used[seat] = 1;
    EXPECT_EQ(game->getHints(), (SavingGame::Hints{true, used}));
    EXPECT_EQ(SavingGame::getHints(), (SavingGame::Hints{true, used}));
    EXPECT_NE(game->getScore()->detailsHeading(int(seat)).find("hints: 1"), std::string::npos)
        << game->getScore()->detailsHeading(int(seat));
    GameOptions resume;
    resume.resume = true;
    engine::SceneManager::shared().replaceScene(GameScene::scene(resume));
    advance(0.05f);
    game = GameScene::getInstance();
    ASSERT_TRUE(game && game->isLoaded());
    EXPECT_EQ(game->getHints(), (SavingGame::Hints{true, used}));
    EXPECT_NE(game->getScore()->detailsHeading(int(seat)).find("hints: 1"), std::string::npos);
}
