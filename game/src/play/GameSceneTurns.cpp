// The turn cycle as the screen runs it: TurnCycle decides, the screen saves and
// shows the result, and hands the turn on (at once, or a second after a
// computer's move so that the move can be seen).
#include "play/GameScene.h"

#include "GameArchive.h"
#include "Player.h"
#include "SavingGame.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/Score.h"

#include "common/Utils.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

void GameScene::playCurrentPlayersTurn() {
    if (!cycle || cycle->over() || search) return;
    gameMenu->disableItems(true);
    Player* mover = &cycle->currentPlayer();
    const bool replaying = restoring;
    const bool liveBot = !replaying && mover->isComputer();
    if (Bot* bot = liveBot ? dynamic_cast<Bot*>(mover) : nullptr; bot && ComputerSearch::offFrame()) {
        searchOffFrame(*bot);
        return;
    }
    afterTurn(cycle->playCurrentPlayersTurn(), mover, replaying, liveBot);
}

void GameScene::searchOffFrame(Bot& bot) {
    search = std::make_unique<ComputerSearch>(bot);
    awaitSearch();
}

void GameScene::awaitSearch() {
    searchCheck = scheduleOnce(
        [this] {
            searchCheck = -1;
            if (!search->finished()) {
                awaitSearch();
                return;
            }
            Player* mover = &cycle->currentPlayer();
            Move move = search->result();
            search.reset();
            afterTurn(cycle->playMove(move), mover, false, true);
        },
        0);
}

void GameScene::stopSearch() {
    if (searchCheck >= 0) unschedule(searchCheck);
    searchCheck = -1;
    search.reset();
}

void GameScene::afterTurn(TurnCycle::Turn turn, Player* mover, bool replaying, bool liveBot) {
    switch (turn) {
    case TurnCycle::Turn::Refused:
        // The person's tiles were refused; the warning popup gives the footer back.
        return;
    case TurnCycle::Turn::Placed:
        if (!replaying && isPerson(mover)) showScoreDone(mover->getScoreMove());
        if (liveBot) {
            // Counted from now, when the move is on the board, however long its search took.
            pendingNextTurn = runAction(
                engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                              pendingNextTurn = nullptr;
                                              nextPlayersTurn();
                                          })}));
            return;
        }
        nextPlayersTurn();
        return;
    case TurnCycle::Turn::Passed:
    case TurnCycle::Turn::Exchanged:
        nextPlayersTurn();
        return;
    }
}

void GameScene::passPlayerTurn() {
    if (!cycle || cycle->over() || search) return;
    cycle->passPlayerTurn();
    nextPlayersTurn();
}

void GameScene::exchangePlayerTurn(std::vector<Put> tiles) {
    if (!cycle || cycle->over() || search) return;
    if (cycle->exchangePlayerTurn(tiles)) nextPlayersTurn();
}

void GameScene::nextPlayersTurn() {
    if (pendingNextTurn) {
        stopAction(pendingNextTurn);
        pendingNextTurn = nullptr;
    }
    if (!cycle || cycle->over()) return;
    startWithNext(cycle->nextPlayersTurn());
}

void GameScene::startWithNext(TurnCycle::Next next) {
    if (turnsHeld) return;
    switch (next) {
    case TurnCycle::Next::Computer:
    case TurnCycle::Next::Replay:
        playCurrentPlayersTurn();
        return;
    case TurnCycle::Next::Person:
        gameMenu->updateStatesFromBoard(board.get(), bag.get());
        showRack(getCurrentPlayer(), true);
        return;
    case TurnCycle::Next::HandOver:
        // Score details opened during a computer's turn would cover the button and
        // ignore every touch while it waits: they close first. An in-game menu
        // opened meanwhile stays, and going back to the board comes to the button.
        if (state == GAME_STATE_SCORE_DETAILS) closeScoreDetails();
        gameMenu->disableItems(false);
        if (state != GAME_STATE_MENU) state = GAME_STATE_NEXT_PLAYER;
        displayNextPlayerButton();
        return;
    case TurnCycle::Next::GameOver:
        return;
    }
}

// Every change of a rack drew from the bag (or gave tiles back to it). A person's
// rack bar shows the letters again in their order, the tiles played gone.
void GameScene::rackChanged(Player& seat) {
    bag->updateBadge();
    seat.displayTilesFromLetters();
}

void GameScene::turnPlayed(Player&, const Move&, int) {
    // Saved as soon as the turn is recorded, not after a computer's one-second
    // pause: a game left during the pause goes on after the move that was seen.
    if (!restoring) saveAfterTurn();
    bag->updateBadge();
    score->updatePlayersScore(players);
    tellLastTurn();
    refreshMoveBadge();
}

void GameScene::turnEnded(Player& justPlayed) {
    // The deal is saved here (every turn was saved when it was recorded). While a
    // saved game is replayed the store already holds all of it: saving the part
    // replayed so far would only shorten it if the replay were cut short.
    bool replayGoesOn = restoring && !replayMoves.empty();
    if (moves.empty() && !replayGoesOn) saveAfterTurn();
    board->zoomOutBoard();
    gameMenu->disableItems(true);
    // With two people at the table nobody sees a rack that is not theirs.
    if (!onlyMainHuman && isPerson(&justPlayed)) {
        showRack(&justPlayed, false);
        gameMenu->updateStatesFromBoard(board.get(), bag.get());
    }
}

// A full disk or a store that cannot be written would otherwise lose the game in
// silence when the program ends: the person is told once, and the game goes on.
void GameScene::saveAfterTurn() {
    saveFailing = !SavingGame::saveGame(moves, lettersDrawed, savedPlayers, scores, dictionnaryFile,
                                        layoutStyleFile, hints);
    if (!saveFailing || saveFailureNotice) return;
    engine::log("GameScene",
                "the game cannot be saved (turn %zu): %s is full, read-only or unusable; it goes on",
                moves.size(), engine::SettingsStore::shared().path().c_str());
    float belowHeader = headerBackground ? headerBackground->boundingBox().minY() : winSize.height;
    saveFailureNotice =
        SaveFailureNotice::create(Utils::localizedString("game.scene.cannot.save.message"), belowHeader);
    addChild(saveFailureNotice, 9);
}

void GameScene::turnStarted(Player&) {
    score->markCurrentSeat(cycle->currentIndex());
}

void GameScene::handOverNeeded(Player&) {}

void GameScene::gameEnded(const std::vector<Player*>&) {
    archiveGame();
    score->updatePlayersScore(players);
    score->markCurrentSeat(-1);
    displayEndGamePopup();
}

// The finished game goes into the archive in the same write that clears the
// resume flag: killed before it, the resume replays the game to this point and
// archives it then; killed after it, the game is archived and not offered again.
void GameScene::archiveGame() {
    PlayedGame played =
        playedGameFromLog(moves, lettersDrawed, savedPlayers, scores, dictionnaryFile, layoutStyleFile);
    played.date = utcDateNow();
    played.hintsAllowed = hints.allowed;
    played.hintsUsed = hints.used;
    // A store that already refused the turns has said so once.
    if (!GameArchive::archiveFinishedGame(played) && !saveFailing)
        engine::log("GameScene", "the finished game could not be archived: %s does not take it",
                    engine::SettingsStore::shared().path().c_str());
}
