// Creation of the game screen, the process-wide slot of the live one, the random
// index, and the listener that hands the rules' notices to the screen.
#include "play/GameScene.h"

#include "BagModel.h"
#include "PlatformBridge.h"
#include "Player.h"
#include "common/Utils.h"
#include "menus/MainScene.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/Score.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"

#include <cstdlib>
#include <ctime>

GameScene::GameScene(GameOptions gameOptions) : options(std::move(gameOptions)) {
    // The host bridge answers before anything else is built (a check that it is there).
    engine::log("Bridge", "addition %i", testAdditionJNDI(12.0f, 8.0f));
    testVoidJNDI();
    srand48(options.seed ? *options.seed : static_cast<long>(std::time(nullptr)));
    GameRecord::setInstance(this);
    engine::SceneManager& manager = engine::SceneManager::shared();
    scaleFactor = manager.contentScaleFactor();
    winSize = manager.windowSize();
    Utils::loadSprites(this);
    // On screen while the set-up runs, one frame later.
    loadingLogo = engine::Sprite::createWithSpriteFrameName("lexora_logo.png");
    loadingLogo->setPosition(engine::Point(winSize.width / 2, winSize.height / 2));
    addChild(loadingLogo);
    scheduleOnce([this] { initLoad(); }, 0);
}

GameScene::~GameScene() {
    // A search still running reads its seat: it stops first (the window closed).
    stopSearch();
    // The rules hold references to the seats, the board and the bag: they go first.
    cycle.reset();
}

engine::RefPtr<engine::Scene> GameScene::scene(GameOptions options) {
    return engine::Scene::createWith(engine::make<GameScene>(std::move(options)));
}

GameScene* GameScene::getInstance() {
    return dynamic_cast<GameScene*>(GameRecord::getInstance());
}

int GameScene::myrand(int n) {
    return BagModel::myrand(n);
}

Player* GameScene::getCurrentPlayer() const {
    return cycle ? &cycle->currentPlayer() : nullptr;
}

bool GameScene::isPerson(Player* player) {
    return player && player->isPerson();
}

void GameScene::leaveFor(const std::function<engine::RefPtr<engine::Scene>()>& next) {
    stopSearch();
    removeAllChildren();
    GameRecord::setInstance(nullptr);
    engine::SceneManager::shared().replaceScene(next());
}

void GameScene::backToHomeCallback() {
    // The saved game is left as it is: during a game it can still be resumed.
    leaveFor([] { return engine::Scene::createWith(MainScene::create()); });
}

void GameScene::RulesListener::rackChanged(Player& seat) {
    game.rackChanged(seat);
    if (game.options.observer) game.options.observer->rackChanged(seat);
}
void GameScene::RulesListener::turnPlayed(Player& seat, const Move& move, int turnScore) {
    game.turnPlayed(seat, move, turnScore);
    if (game.options.observer) game.options.observer->turnPlayed(seat, move, turnScore);
}
void GameScene::RulesListener::turnEnded(Player& justPlayed) {
    game.turnEnded(justPlayed);
    if (game.options.observer) game.options.observer->turnEnded(justPlayed);
}
void GameScene::RulesListener::turnStarted(Player& seat) {
    game.turnStarted(seat);
    if (game.options.observer) game.options.observer->turnStarted(seat);
}
void GameScene::RulesListener::handOverNeeded(Player& seat) {
    game.handOverNeeded(seat);
    if (game.options.observer) game.options.observer->handOverNeeded(seat);
}
void GameScene::RulesListener::gameOver(const std::vector<Player*>& ranking) {
    // The observer hears the end first: the popup and its statistics come after the final scores.
    if (game.options.observer) game.options.observer->gameOver(ranking);
    game.gameEnded(ranking);
}
