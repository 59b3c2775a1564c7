// The game screen's share of a person's turn: seating the person (the rack bar
// and the screen calls the rack makes), the rack shown only to its owner, the
// hand-over button between two people, and the popups of the turn: the joker's
// letter, the pass confirmation, the OK message of a refused move and the
// exchange view. Each popup puts the screen into its own state and silences the
// menus under it; closing it gives both back.
#include "common/ScreenLayout.h"
#include "play/GameScene.h"

#include "common/MessagePopup.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/ExchangeView.h"
#include "play/GameMenu.h"
#include "play/HandOverButton.h"
#include "play/HumanPlayer.h"
#include "play/JokerPopup.h"
#include "play/PassConfirmPopup.h"

std::unique_ptr<Player> createPersonSeat(const SavedPlayerStruct& seat, Board* board,
                                         const std::string& lexiconFile) {
    return std::make_unique<HumanPlayer>(seat.name, board, lexiconFile,
                                         Player::isMainPersonType(seat.playerType));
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
    float band = ScreenLayout::freeThird(winSize.height, board->getBorder()->contentSize().height);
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
    // Built once and already on the screen: the host leaves it there when it closes.
    popups.open(jokerPopup, {GAME_STATE_JOKER});
    jokerPopup->open();
}

void GameScene::hideChooseJokerValuePopup() {
    char letter = jokerPopup->letter();
    if (!letter) return;
    popups.close();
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
    popups.open(
        PassConfirmPopup::create([this](engine::MenuItem* sender) { hideConfirmPassTurnPopup(sender); }),
        {GAME_STATE_CONFIRM_PASS});
}

void GameScene::hideConfirmPassTurnPopup(engine::MenuItem* sender) {
    popups.close();
    if (sender && sender->tag() == PassConfirmPopup::YES_TAG) passPlayerTurn();
}

// ---- OK message ---------------------------------------------------------------------------------

void GameScene::displayOKCustomPopupWithTitleAndMessage(std::string title, std::string message) {
    popups.open(MessagePopup::create(title, message, [this] { closeCustomPopup(); }), {GAME_STATE_MESSAGE});
}

void GameScene::closeCustomPopup() {
    popups.close();
    gameMenu->updateStatesFromBoard(board.get(), bag.get());
}

// ---- exchange view -----------------------------------------------------------------------------

void GameScene::displayExchangeView() {
    // Under the rack, which stays above the dimming for the tiles to be tapped.
    auto view = ExchangeView::create([this] { doExchangeCallback(); }, [this] { cancelExchangeCallback(); });
    popups.open(view, {GAME_STATE_EXCHANGE, [this] { cancelExchangeCallback(); }, 1, 2});
    // Just above the bottom of the board, where the tiles to tap are close by.
    float boardBottom = board->getSquaresLayer()->boundingBox().minY();
    view->showInstruction(getSmokeView(), boardBottom);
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
    popups.close();
}
