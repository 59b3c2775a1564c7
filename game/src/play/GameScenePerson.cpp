// The game screen's share of a person's turn: seating the person (the rack bar
// and the screen calls the rack makes), the rack shown only to its owner, the
// hand-over button between two people, and the popups of the turn: the joker's
// letter, the pass confirmation, the OK message of a refused move and the
// exchange view. Each popup puts the screen into its own state and silences the
// menus under it; closing it gives both back.
#include "play/GameScene.h"

#include "play/Bag.h"
#include "play/Board.h"
#include "play/ExchangeView.h"
#include "play/GameMenu.h"
#include "play/HandOverButton.h"
#include "play/HumanPlayer.h"
#include "play/JokerPopup.h"
#include "play/MessagePopup.h"
#include "play/PassConfirmPopup.h"

std::unique_ptr<Player> createPersonSeat(const SavedPlayerStruct& seat, Board* board,
                                         const std::string& lexiconFile) {
    return std::make_unique<HumanPlayer>(seat.name, board, lexiconFile, seat.playerType == "MainHumanPlayer");
}

HumanPlayer* GameScene::currentPerson() const {
    return dynamic_cast<HumanPlayer*>(getCurrentPlayer());
}

void GameScene::seatPerson(HumanPlayer& person) {
    addChild(person.getRackLayer(), 2);
    person.getRackLayer()->setVisible(false);
    person.displayChooseJokerValuePopup = [this] { displayChooseJokerValuePopup(); };
    person.displayWarning = [this](const std::string& title, const std::string& message) {
        displayOKCustomPopupWithTitleAndMessage(title, message);
    };
}

void GameScene::buildPersonViews() {
    if (!onlyMainHuman) createNextPlayerButton();
    createChooseJokerValuePopup();
    engine::MenuItem* play = gameMenu->getPlayItem();
    engine::Rect box = play->boundingBox();
    engine::Point corner = play->parent()->convertToWorldSpace(box.origin);
    moveBadge = MoveBadge::create(engine::Rect(corner.x, corner.y, box.size.width, box.size.height));
    addChild(moveBadge, 2);
}

void GameScene::showRack(Player* seat, bool shown) {
    if (auto* person = dynamic_cast<HumanPlayer*>(seat)) person->getRackLayer()->setVisible(shown);
}

// ---- hand-over between people -------------------------------------------------------

void GameScene::createNextPlayerButton() {
    float band = (winSize.height - board->getBorder()->contentSize().height) / 3;
    nextPlayerButton = HandOverButton::create(band, [this] { nextPlayerTurnCallback(); });
    addChild(nextPlayerButton, 2);
}

void GameScene::displayNextPlayerButton() {
    if (!nextPlayerButton) return;
    nextPlayerButton->showFor(getCurrentPlayer()->name());
}

void GameScene::nextPlayerTurnCallback() {
    state = GAME_STATE_NORMAL;
    showRack(getCurrentPlayer(), true);
    nextPlayerButton->hide();
    gameMenu->updateStatesFromBoard(board.get(), bag.get());
}

// ---- the joker's letter -----------------------------------------------------------------

void GameScene::createChooseJokerValuePopup() {
    jokerPopup = JokerPopup::create([this] { hideChooseJokerValuePopup(); });
    addChild(jokerPopup, 6);
}

void GameScene::displayChooseJokerValuePopup() {
    enterPopupState(GAME_STATE_JOKER, 5);
    jokerPopup->open();
}

void GameScene::hideChooseJokerValuePopup() {
    char letter = jokerPopup->letter();
    if (!letter) return;
    returnToNormalState();
    jokerPopup->close();
    if (HumanPlayer* person = currentPerson()) person->setJokerLetter(letter);
    resetJokerValuePopup();
    refreshMoveBadge();
}

void GameScene::resetJokerValuePopup() {
    jokerPopup->reset();
}

// ---- pass confirmation ----------------------------------------------------------------------

void GameScene::createConfirmPassTurnPopup() {
    enterPopupState(GAME_STATE_CONFIRM_PASS, 5);
    if (passPopup) passPopup->removeFromParent();
    passPopup =
        PassConfirmPopup::create([this](engine::MenuItem* sender) { hideConfirmPassTurnPopup(sender); });
    addChild(passPopup, 6);
}

void GameScene::hideConfirmPassTurnPopup(engine::MenuItem* sender) {
    returnToNormalState();
    if (passPopup) {
        passPopup->removeAllChildren();
        passPopup->removeFromParent();
        passPopup = nullptr;
    }
    if (sender && sender->tag() == PassConfirmPopup::YES_TAG) passPlayerTurn();
}

// ---- OK message ---------------------------------------------------------------------------------

void GameScene::displayOKCustomPopupWithTitleAndMessage(std::string title, std::string message) {
    if (messagePopup) messagePopup->removeFromParent();
    messagePopup = MessagePopup::create(title, message, [this] { closeCustomPopup(); });
    addChild(messagePopup, 6);
    enterPopupState(GAME_STATE_MESSAGE, 5);
}

void GameScene::closeCustomPopup() {
    returnToNormalState();
    gameMenu->updateStatesFromBoard(board.get(), bag.get());
    if (messagePopup) {
        messagePopup->removeFromParent();
        messagePopup = nullptr;
    }
}

// ---- exchange view -----------------------------------------------------------------------------

void GameScene::displayExchangeView() {
    enterPopupState(GAME_STATE_EXCHANGE, 1);
    if (exchangeView) exchangeView->removeFromParent();
    exchangeView =
        ExchangeView::create([this] { doExchangeCallback(); }, [this] { cancelExchangeCallback(); });
    addChild(exchangeView, 2);
    // Just above the bottom of the board, where the tiles to tap are close by.
    float boardBottom = board->getSquaresLayer()->boundingBox().minY();
    exchangeView->showInstruction(getSmokeView(), boardBottom);
}

void GameScene::doExchangeCallback() {
    HumanPlayer* person = currentPerson();
    if (!person) return;
    Move tiles = person->exchangeSelectedSquares();
    endExchangeMenu();
    exchangePlayerTurn(tiles);
}

void GameScene::cancelExchangeCallback() {
    endExchangeMenu();
}

void GameScene::endExchangeMenu() {
    if (HumanPlayer* person = currentPerson()) person->finishExchangeState();
    returnToNormalState();
    if (exchangeView) {
        exchangeView->removeFromParent();
        exchangeView = nullptr;
    }
}
