// Everything the person does on the game screen arrives here: every touch
// (routed to the score table, the current seat's rack and the board, each given
// the screen's state), the footer buttons, the top-left menu button and the
// Back key.
#include "play/GameScene.h"

#include "Player.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/ExchangeView.h"
#include "play/GameMenu.h"
#include "play/HumanPlayer.h"
#include "play/JokerPopup.h"
#include "play/Score.h"

#include "engine/SceneManager.h"

namespace {

double now() {
    return engine::SceneManager::shared().now();
}

} // namespace

bool GameScene::isDoubleTouch() {
    // Only a tap (a touch with at most one move) opens the window of a double tap.
    if (lastTapEnd < 0) return false;
    double ms = (touchBegin - lastTapEnd) * 1000;
    return ms > 0 && ms < 300;
}

bool GameScene::onBag(engine::Point window) const {
    engine::Node* node = bag->getNode();
    for (auto& part : node->children()) {
        engine::Rect box = part->boundingBox();
        engine::Point corner = node->convertToWorldSpace(box.origin);
        if (engine::Rect(corner.x, corner.y, box.size.width, box.size.height).containsPoint(window))
            return true;
    }
    return false;
}

Player* GameScene::seatTakingTouches() const {
    // Once the game is over the board only shows it: a rack left with tiles can
    // no longer lay them.
    return gameOver ? nullptr : getCurrentPlayer();
}

bool GameScene::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (touchMoving || !loaded) return false;
    touchBegin = now();
    bool doubleTap = isDoubleTouch();
    touchMoveCount = 0;
    if (state == GAME_STATE_JOKER) jokerPopup->reopenKeyboardIfTouched(*touch);
    // A move picked in the history stays marked until the next touch.
    if (pickedMoveShown) {
        board->markSquares(lastMoveSquares);
        pickedMoveShown = false;
    }
    if (HistoryView* history = getHistoryView()) {
        history->touchBegan(touch->location());
        return true;
    }
    if (state == GAME_STATE_UNSEEN) return true;
    // The bag comes first: the score strip's wide touch area reaches under it.
    bagTouched = state == GAME_STATE_NORMAL && onBag(touch->location());
    if (bagTouched) return true;
    bool s = score->touchBegan(touch, event, state);
    // The details open from a person's turn and from the hand-over (which shows no rack), and go back to it.
    if (s && (state == GAME_STATE_NORMAL || state == GAME_STATE_NEXT_PLAYER)) {
        detailsOpenedFrom = state;
        state = GAME_STATE_SCORE_DETAILS;
        if (nextPlayerButton && detailsOpenedFrom == GAME_STATE_NEXT_PLAYER)
            nextPlayerButton->setPressable(false);
    } else if (s && state == GAME_STATE_SCORE_DETAILS) {
        state = detailsOpenedFrom;
    }
    Player* current = seatTakingTouches();
    bool p = current && current->touchBegan(touch, event, doubleTap, state);
    bool b = board->touchBegan(touch, event, doubleTap, state);
    return p || b || s;
}

void GameScene::touchMoved(engine::Touch* touch, engine::Event* event) {
    touchMoving = true;
    ++touchMoveCount;
    if (HistoryView* history = getHistoryView()) {
        history->touchMoved(touch->location());
        return;
    }
    score->touchMoved(touch, event, state);
    // A rack tile being dragged is never also taken by the board.
    Player* current = seatTakingTouches();
    if (!current || !current->touchMoved(touch, event, state)) board->touchMoved(touch, event, state);
}

void GameScene::touchEnded(engine::Touch* touch, engine::Event* event) {
    touchMoving = false;
    if (touchMoveCount <= 1) lastTapEnd = now();
    if (HistoryView* history = getHistoryView()) {
        history->touchEnded(touch->location());
        return;
    }
    if (state == GAME_STATE_UNSEEN) {
        popups.close();
        return;
    }
    if (bagTouched && state == GAME_STATE_NORMAL && onBag(touch->location())) {
        bagTouched = false;
        displayUnseenTiles();
        return;
    }
    bagTouched = false;
    if (Player* current = seatTakingTouches()) current->touchEnded(touch, event, state);
    board->touchEnded(touch, event, state);
    score->touchEnded(touch, event, state);
    // The footer follows the tiles on the board during a person's own turn only:
    // a computer's turn and the hand-over keep it switched off.
    const bool handingOver = state == GAME_STATE_NEXT_PLAYER || (state == GAME_STATE_SCORE_DETAILS &&
                                                                 detailsOpenedFrom == GAME_STATE_NEXT_PLAYER);
    if (!gameOver && isPerson(getCurrentPlayer()) && !handingOver)
        gameMenu->updateStatesFromBoard(board.get(), bag.get());
    if (state == GAME_STATE_EXCHANGE) {
        HumanPlayer* person = currentPerson();
        if (ExchangeView* view = getExchangeView())
            view->setCanConfirm(person && !person->getExchangeSelection().empty());
    } else if (state == GAME_STATE_SCORE_DETAILS) {
        // The details are drawn under the dimming's depth of a popup, over the board.
        popups.open(nullptr, {GAME_STATE_SCORE_DETAILS, [this] { closeScoreDetails(); }, 2});
    } else if (state == GAME_STATE_NORMAL || state == GAME_STATE_NEXT_PLAYER) {
        popups.close(state);
        if (nextPlayerButton) nextPlayerButton->setPressable(true);
    }
    refreshMoveBadge();
}

void GameScene::closeScoreDetails() {
    score->doCloseDetailsSection();
    popups.close(detailsOpenedFrom);
    if (nextPlayerButton) nextPlayerButton->setPressable(true);
}

void GameScene::backKeyPressed() {
    // A popup opened under a finger that is dragging a tile would leave the tile
    // floating where the finger lifts: the key waits for the drop.
    if (!loaded || touchMoving) return;
    // A popup open (or the score details) takes the key for itself.
    if (popups.backKeyPressed()) return;
    // Between the touch that pulls the details down and its end, they have no dimming yet.
    if (state == GAME_STATE_SCORE_DETAILS) {
        closeScoreDetails();
        return;
    }
    if (state != GAME_STATE_NORMAL) return;
    // The menu button is the way in, and it is off while a popup or the details are up.
    if (!gameOver)
        displayMainMenuGamePopup();
    else
        displayEndGamePopup();
}

// The footer buttons act only for a person whose turn it is, with no popup open.
void GameScene::shuffleCallback(engine::MenuItem*) {
    if (!isPerson(getCurrentPlayer()) || state != GAME_STATE_NORMAL) return;
    currentPerson()->shuffleRackLetters();
}

void GameScene::getBackCallback(engine::MenuItem*) {
    if (!isPerson(getCurrentPlayer()) || state != GAME_STATE_NORMAL) return;
    currentPerson()->getAllSquaresBackFromBoard();
    gameMenu->updateStatesFromBoard(board.get(), bag.get());
    refreshMoveBadge();
}

void GameScene::exchangeCallback(engine::MenuItem*) {
    if (!isPerson(getCurrentPlayer()) || state != GAME_STATE_NORMAL) return;
    board->zoomOutBoard();
    displayExchangeView();
    currentPerson()->initExchangeState();
}

void GameScene::playTurnCallback(engine::MenuItem*) {
    if (!isPerson(getCurrentPlayer()) || state != GAME_STATE_NORMAL) return;
    playCurrentPlayersTurn();
}

void GameScene::passCallback(engine::MenuItem*) {
    if (!isPerson(getCurrentPlayer()) || state != GAME_STATE_NORMAL) return;
    createConfirmPassTurnPopup();
}

void GameScene::menuCallback(engine::MenuItem*) {
    if (gameOver)
        displayEndGamePopup();
    else
        displayMainMenuGamePopup();
}
