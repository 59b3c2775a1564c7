// Setting a game up: what to play (a new game from the settings, or the saved
// game to replay), the rules and layout files, the views, the seats, the deal.
#include "play/GameScene.h"

#include "Bot.h"
#include "LeaveValues.h"
#include "Rules.h"
#include "SavingGame.h"
#include "StatisticsManager.h"
#include "common/ScreenLayout.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/HumanPlayer.h"
#include "play/Score.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <sstream>

namespace {

// The rules and layout files are read whole, checked, and handed over as a
// stream. A file edited by hand or damaged is refused by name: its tables would
// otherwise size the board and the computer player's search wrongly.
bool readRulesAsset(const std::string& fileName,
                    std::string (*problem)(const std::string&, const std::string&),
                    void (*reader)(std::istream&)) {
    std::optional<std::string> text = engine::readAsset(fileName);
    if (!text) {
        engine::log("GameScene", "cannot read %s", fileName.c_str());
        return false;
    }
    std::string refused = problem(*text, engine::fullPathForAsset(fileName));
    if (!refused.empty()) {
        engine::log("GameScene", "%s", refused.c_str());
        return false;
    }
    std::istringstream in(*text);
    reader(in);
    return true;
}

} // namespace

bool GameScene::loadRules(const std::string& name) {
    if (!readRulesAsset(name + ".bag", &Rules::rulesProblem, &Rules::readRules)) return false;
    // The leave values come with the lexicon, as its tile set does: a missing or
    // damaged file is refused here by name, not in the middle of a game.
    std::string problem;
    if (!LeaveValues::forLexicon(name, problem)) {
        engine::log("GameScene", "%s", problem.c_str());
        return false;
    }
    return true;
}

bool GameScene::loadLayout(const std::string& name) {
    return readRulesAsset(name + ".layout", &Rules::layoutProblem, &Rules::readLayout);
}

std::vector<SavedPlayerStruct> GameScene::randomPlayers(std::vector<SavedPlayerStruct> list) {
    std::vector<SavedPlayerStruct> result;
    while (!list.empty()) {
        int i = myrand(static_cast<int>(list.size()));
        result.push_back(list[i]);
        list.erase(list.begin() + i);
    }
    return result;
}

bool GameScene::readSavedGame() {
    // A saved game that could not have been written by a game, or that the replay
    // could not consume, is never replayed: it is no longer offered, and a new game
    // starts from the settings instead.
    SavingGame::Verdict verdict = SavingGame::checkSavedGame();
    if (!verdict.sound) {
        engine::log("GameScene", "the saved game cannot be resumed (%s); a new game starts",
                    verdict.reason.c_str());
        SavingGame::setCouldRestoreGame(false);
        return false;
    }
    replayMoves = SavingGame::getMoves();
    replayLettersDrawed = SavingGame::getLettersDrawed();
    loadedPlayers = SavingGame::getPlayers();
    replayScores = SavingGame::getScores();
    dictionnaryFile = SavingGame::getDictionnaryFile();
    layoutStyleFile = SavingGame::getLayoutStyleFile();
    // None in a game saved before the state was kept: it goes on from this run's seed.
    replayRandomState = SavingGame::getRandomState();
    hints = SavingGame::getHints();
    return true;
}

bool GameScene::readNewGame() {
    hints = {options.setup ? options.setup->hints : SavingParam::areHintsAllowed(), {}};
    std::vector<SavedPlayerStruct> chosen;
    if (options.setup) {
        chosen = options.setup->seats;
        dictionnaryFile = options.setup->lexicon;
        layoutStyleFile = options.setup->layout;
    } else {
        // Seats the check before a resume would refuse are not played: the game
        // could be saved but never resumed.
        std::string refused;
        chosen = SavingParam::getPlayersForGame(refused);
        if (!refused.empty())
            engine::log("GameScene", "the stored seats cannot be played (%s); the default seats play",
                        refused.c_str());
        dictionnaryFile = SavingParam::getDictionnaryFile();
        layoutStyleFile = SavingParam::getBoardStyleFile();
    }
    if (chosen.size() < 2 || chosen.size() > 5) {
        engine::log("GameScene", "a game needs 2 to 5 seats, not %zu", chosen.size());
        return false;
    }
    // Games played counts the owner's games: a game of computers alone is nobody's.
    bool owner = std::any_of(chosen.begin(), chosen.end(), [](const SavedPlayerStruct& s) {
        return Player::isMainPersonType(s.playerType);
    });
    if (owner) StatisticsManager::incrementNbGames();
    loadedPlayers = randomPlayers(chosen);
    return true;
}

bool GameScene::createSeats() {
    onlyMainHuman = true;
    const std::string lexiconFile = dictionnaryFile + ".trie";
    for (const SavedPlayerStruct& seat : loadedPlayers) {
        std::unique_ptr<Player> player;
        if (Player::isComputerType(seat.playerType)) {
            if (!Bot::isStrength(seat.level)) {
                engine::log("GameScene", "seat %s has no strength %d", seat.name.c_str(), seat.level);
                return false;
            }
            player = std::make_unique<Bot>(seat.name, lexiconFile, seat.level);
        } else if (Player::isPersonType(seat.playerType)) {
            if (!Player::isMainPersonType(seat.playerType)) onlyMainHuman = false;
            player = createPersonSeat(seat, board.get(), lexiconFile);
            if (auto* person = dynamic_cast<HumanPlayer*>(player.get())) seatPerson(*person);
        }
        if (!player) {
            engine::log("GameScene", "no seat can be made for %s (%s)", seat.name.c_str(),
                        seat.playerType.c_str());
            return false;
        }
        players.push_back(player.get());
        seats.push_back(std::move(player));
    }
    return true;
}

void GameScene::buildViews() {
    board = engine::make<Board>();
    // The border is the board's opaque wooden background, so it lies under the
    // squares; the header and the footer lie over them and hide whatever part of
    // a zoomed board reaches beyond the border.
    addChild(board->getBorder(), -3);
    addChild(board->getSquaresLayer(), -2);
    addChild(board->getTopLayer(), 10);

    // The header fills the third above the border, the footer the two thirds below it.
    engine::Rect border = board->getBorder()->boundingBox();
    const float third = ScreenLayout::freeThird(winSize.height, border.size.height);
    headerBackground = engine::Sprite::createWithSpriteFrameName("header_background.png");
    headerBackground->setAnchorPoint(engine::Point(0, 0));
    headerBackground->setPosition(engine::Point(0, border.maxY()));
    float headerHeight = headerBackground->contentSize().height;
    if (headerHeight > 0 && third > headerHeight) headerBackground->setScaleY(third / headerHeight);
    addChild(headerBackground, -1);
    footerBackground = engine::Sprite::createWithSpriteFrameName("footer_background.png");
    footerBackground->setAnchorPoint(engine::Point(0, 1));
    footerBackground->setPosition(engine::Point(0, border.minY()));
    float footerHeight = footerBackground->contentSize().height;
    if (footerHeight > 0) footerBackground->setScaleY(2 * third / footerHeight);
    addChild(footerBackground, -1);

    gameMenu = engine::make<GameMenu>(this);
    addChild(gameMenu->getNode(), 0);
    bag = std::make_unique<Bag>();
    bag->initBagNode();
    addChild(bag->getNode());
}

void GameScene::initLoad() {
    restoring = !options.setup && (options.resume || SavingGame::doRestoreGame());
    if (restoring && !readSavedGame()) restoring = false;
    if (!restoring && !readNewGame()) {
        backToHomeCallback();
        return;
    }
    if (!loadRules(dictionnaryFile) || !loadLayout(layoutStyleFile)) {
        backToHomeCallback();
        return;
    }
    buildViews();
    if (!createSeats()) {
        backToHomeCallback();
        return;
    }
    cycle = std::make_unique<TurnCycle>(players, *board, *bag, *this, &rulesListener, true);
    cycle->setCountBests(!hints.allowed);
    hints.used.resize(players.size(), 0);

    gameMenu->updateStatesFromBoard(board.get(), bag.get());
    state = GAME_STATE_NORMAL;
    score = engine::make<Score>();
    score->setDetailsPlayersName(players);
    score->setHintsUsed(hints.used);
    score->initPlayerTableScore(players);
    addChild(score->getTableNode(), 4);
    addChild(score->getDetailsNode(), 3);
    buildPersonViews();

    gameOver = false;
    touchMoving = false;
    loaded = true;
    initGameScene();

    loadingLogo->removeFromParent();
    setBackKeyEnabled(true);
    registerForTouches(0, false);
}

void GameScene::initGameScene() {
    board->displayBoard();
    cycle->deal();
    initSavedPlayersVector();
    // The last seat is the current one after the deal, so the first turn goes to the first seat.
    nextPlayersTurn();
    bag->updateBadge();
}

void GameScene::initSavedPlayersVector() {
    savedPlayers.clear();
    for (Player* player : players)
        savedPlayers.push_back(
            {player->getType(), player->getBotLevel(), player->name(), player->getDictName()});
}
