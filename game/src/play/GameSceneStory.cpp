// What the board tells a player: the last placement's tiles marked and the last
// turn told in the header ("Alex: OUZEL 26"), and, while a person lays tiles,
// the badge over the play button with what they would score.
#include "play/GameScene.h"

#include "MoveHistory.h"
#include "Player.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/HumanPlayer.h"
#include "play/MoveStory.h"
#include "play/Score.h"

#include <algorithm>

void GameScene::tellLastTurn() {
    std::optional<HistoryRow> row = lastTurnRow(*board, moves, scores, static_cast<int>(players.size()));
    if (!row) {
        score->setLastMoveLine("");
        return;
    }
    // A pass or an exchange leaves the last placement marked.
    if (row->kind == HistoryRow::Kind::Placement) {
        lastMoveSquares = row->squares;
        board->markSquares(lastMoveSquares);
        pickedMoveShown = false;
    }
    score->setLastMoveLine(MoveStory::turnLine(*row, players[static_cast<size_t>(row->seat)]->name()));
}

void GameScene::refreshMoveBadge() {
    if (!moveBadge) return;
    HumanPlayer* person = gameOver ? nullptr : currentPerson();
    const auto& placed = board->getPlacedTiles();
    // A blank still waiting for its letter is not a word yet.
    const bool laying =
        person && !placed.empty() && state != GAME_STATE_NEXT_PLAYER &&
        std::none_of(placed.begin(), placed.end(),
                     [](const engine::RefPtr<engine::Sprite>& t) { return t->userData() == "*"; });
    if (!laying) {
        moveBadge->hide();
        return;
    }
    MoveCheck check = person->checkOfPlacedTiles();
    check.check();
    moveBadge->showVerdict(check);
}
