// The end of the game as the screen shows it: the rules (end test, final
// adjustments, ranking, statistics) are TurnCycle's; this file builds the end
// popup with the winner and the results, the three-button column it shares with
// the in-game menu, and the buttons' actions.
#include "play/GameScene.h"

#include "common/ScreenLayout.h"

#include "Player.h"
#include "SavingGame.h"
#include "common/PopupParts.h"
#include "common/Utils.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/HandOverButton.h"
#include "play/Score.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"

namespace {

engine::RefPtr<engine::Label> popupLabel(const std::string& text, float size, engine::Color3B colour) {
    auto label = engine::Label::create(text, ScreenLayout::textFont, size);
    label->setColor(colour);
    label->setAnchorPoint(engine::Point(0.5f, 1));
    return label;
}

} // namespace

bool GameScene::isEndGame() {
    return cycle && cycle->isEndGame();
}

void GameScene::updateEndGameScore() {
    if (!cycle) return;
    cycle->updateEndGameScore();
    score->updatePlayersScore(players);
}

std::vector<Player*> GameScene::getEndGameRank() {
    return cycle ? cycle->getEndGameRank() : std::vector<Player*>();
}

void GameScene::displayEndGamePopup() {
    gameMenu->disableItems(true);
    gameOver = true;
    // The win was counted by the rules when the game ended; showing the popup again counts nothing.
    std::vector<Player*> ranked = getEndGameRank();
    auto gamePopup = engine::Sprite::createWithSpriteFrameName("popup_end_game.png");
    gamePopup->setPosition(engine::Point(winSize.width / 2, winSize.height / 2));
    // The menu button stays usable: it shows this popup again after going back to the board.
    popups.open(gamePopup, {GAME_STATE_END, [this] { backToBoardCallback(); }, {}, {}, false});
    engine::Size popup = gamePopup->contentSize();
    const engine::Color3B white = toColor(ScreenLayout::textColour);

    auto title = popupLabel(Utils::localizedString("game.scene.end.game.title"),
                            ScreenLayout::endTitleSize(popup.width), white);
    float titleHeight = title->contentSize().height;
    title->setPosition(engine::Point(popup.width / 2, popup.height - titleHeight / 2));
    gamePopup->addChild(title);

    const std::string winnerName = ranked.empty() ? std::string() : ranked[0]->name();
    auto winner = popupLabel(winnerName + Utils::localizedString("game.scene.player.won.label"),
                             ScreenLayout::endWinnerSize(popup.width), toColor(ScreenLayout::winnerColour));
    // Ten letters of a wide name with the text after them could run off the popup.
    shrinkToWidth(winner.get(), popup.width * ScreenLayout::popupTextRoom);
    float winnerHeight = winner->contentSize().height;
    float titleBottom = title->boundingBox().minY();
    winner->setPosition(engine::Point(popup.width / 2, titleBottom - winnerHeight / 2));
    gamePopup->addChild(winner);

    displayResultInEndGamePopup(gamePopup, ranked, winner->boundingBox().minY());
    addMenuGameToPopup(gamePopup, false, true);
}

void GameScene::displayResultInEndGamePopup(engine::Sprite* gamePopup, const std::vector<Player*>& ranked,
                                            float y) {
    engine::Size popup = gamePopup->contentSize();
    const std::string points = Utils::localizedString("game.scene.points.symbol.label");
    bool first = true;
    for (Player* player : ranked) {
        auto line =
            popupLabel(player->name() + " : " + Utils::intToString(player->getLastCumulHistory()) + points,
                       ScreenLayout::endResultSize(popup.width), toColor(ScreenLayout::textColour));
        shrinkToWidth(line.get(), popup.width * ScreenLayout::popupTextRoom);
        // One empty line between the winner and the results.
        if (first) y -= line->contentSize().height;
        first = false;
        line->setPosition(engine::Point(popup.width / 2, y));
        gamePopup->addChild(line);
        y = line->boundingBox().minY();
    }
}

engine::RefPtr<engine::MenuItem> GameScene::popupButton(const char* frame, const char* key,
                                                        void (GameScene::*action)()) {
    auto item = engine::MenuItem::createWithFrames(frame, frame, frame,
                                                   [this, action](engine::MenuItem*) { (this->*action)(); });
    engine::Size size = item->contentSize();
    auto label = engine::Label::create(Utils::localizedString(key), ScreenLayout::textFont,
                                       ScreenLayout::popupButtonLabelSize(size.width));
    label->setColor(toColor(ScreenLayout::textColour));
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(engine::Point(size.width / 2, size.height / 2));
    item->addChild(label, 1);
    item->setAnchorPoint(engine::Point(0.5f, 0));
    return item;
}

void GameScene::addMenuGameToPopup(engine::Sprite* gamePopup, bool withHistory, bool withReview,
                                   bool withHint) {
    auto board = popupButton("button_blue_end_game.png", "game.scene.back.to.board.button",
                             &GameScene::backToBoardCallback);
    auto replay =
        popupButton("button_blue_end_game.png", "game.scene.replay.button", &GameScene::replayCallback);
    auto home =
        popupButton("button_red_end_game.png", "game.scene.main.menu.button", &GameScene::backToHomeCallback);
    std::vector<engine::RefPtr<engine::MenuItem>> items{board};
    if (withHint)
        items.push_back(
            popupButton("button_blue_end_game.png", "game.scene.hint.button", &GameScene::giveHint));
    if (withHistory)
        items.push_back(popupButton("button_blue_end_game.png", "game.scene.history.title",
                                    &GameScene::displayHistoryView));
    if (withReview)
        items.push_back(popupButton("button_blue_end_game.png", "game.scene.review.button",
                                    &GameScene::displayReviewStart));
    items.push_back(replay);
    items.push_back(home);
    auto menu = engine::Menu::create();
    for (const auto& item : items)
        menu->addChild(item.get());
    float buttonHeight = board->contentSize().height;

    engine::Size popup = gamePopup->contentSize();
    // The in-game menu's column has the menu popup's own place; the end popup's fourth
    // button takes the room left between the results and the other three.
    // Five or six buttons (the word judge's, the hint's) stand closer together to keep inside the popup.
    const float padding = ScreenLayout::popupButtonPadding(buttonHeight) * (items.size() > 5   ? 0.15f
                                                                            : items.size() > 4 ? 0.4f
                                                                                               : 1.0f);
    float centre = ScreenLayout::popupButtonColumnCentre(buttonHeight);
    if (withHistory) centre = ScreenLayout::menuPopupColumnCentre(popup.width, popup.height);
    if (withReview) centre += (buttonHeight + padding) / 2;
    menu->alignItemsVertically(padding);
    menu->setPosition(engine::Point(popup.width / 2, centre));
    gamePopup->addChild(menu);
}

void GameScene::backToBoardCallback() {
    // After the end only the menu button comes back, to show the end popup again.
    // The menus are switched on in both cases (closing does it): the game may have
    // ended while the score details had them off.
    if (state == GAME_STATE_END) gameMenu->setEnableTopLeftMenuButton(true);
    // The menu may have been opened while the hand-over button waited: the turn is
    // still nobody's until the next person presses it.
    const bool handOverWaits = nextPlayerButton && nextPlayerButton->isVisible();
    popups.close(handOverWaits ? GAME_STATE_NEXT_PLAYER : GAME_STATE_NORMAL);
}

void GameScene::replayCallback() {
    // A game not over is not thrown away on one tap: the person is asked first.
    if (!gameOver) {
        confirmAbandonGame();
        return;
    }
    startAgain();
}

void GameScene::confirmAbandonGame() {
    MessagePopup::Content question{
        "",
        Utils::localizedString("game.scene.confirm.replay.popup.label"),
        {{Utils::localizedString("commons.no"), [this] { displayMainMenuGamePopup(); }},
         {Utils::localizedString("commons.yes"), [this] { startAgain(); }}},
        MessagePopup::Look::Question};
    popups.open(MessagePopup::create(std::move(question)),
                {GAME_STATE_CONFIRM_REPLAY, [this] { displayMainMenuGamePopup(); }});
}

void GameScene::startAgain() {
    SavingGame::setCouldRestoreGame(false);
    SavingGame::setDoRestoreGame(false);
    // The same settings: for a game set up by its caller, the same seats again.
    GameOptions again = options;
    again.resume = false;
    again.seed.reset();
    leaveFor([&again] { return scene(again); });
}
