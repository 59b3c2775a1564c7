// The game screen's two views of the game so far: the history (from the in-game
// menu), whose rows mark a move's tiles on the board when tapped, and the tiles
// not seen (from a tap on the bag), which show what the person whose rack is in
// view may know and never another rack apart.
#include "play/GameScene.h"

#include "MoveHistory.h"
#include "Player.h"
#include "UnseenTiles.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/HandOverButton.h"
#include "play/HumanPlayer.h"

namespace {

// Each seat's final adjustment once the game is over (the entry of its history
// past its turns), else nothing.
std::vector<int> endAdjustments(const std::vector<Player*>& seats, size_t turns, bool over) {
    std::vector<int> adjustments;
    if (!over || seats.empty()) return adjustments;
    for (size_t j = 0; j < seats.size(); ++j) {
        const size_t own = turns / seats.size() + (j < turns % seats.size() ? 1 : 0);
        adjustments.push_back(seats[j]->history.size() > own ? seats[j]->history.back() : 0);
    }
    return adjustments;
}

} // namespace

void GameScene::displayHistoryView() {
    std::vector<std::string> names;
    for (Player* seat : players)
        names.push_back(seat->name());
    auto view = HistoryView::create(moveHistory(moves, scores, static_cast<int>(players.size()),
                                                endAdjustments(players, moves.size(), gameOver)),
                                    names, [this](int row) { pickHistoryRow(row); });
    // Back and a picked row come back to the board (or to the hand-over that waits).
    popups.open(view, {GAME_STATE_HISTORY, [this] { backToBoardCallback(); }});
}

void GameScene::pickHistoryRow(int row) {
    HistoryView* view = getHistoryView();
    if (!view) return;
    std::vector<HistoryRow> rows = moveHistory(moves, scores, static_cast<int>(players.size()));
    backToBoardCallback();
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].squares.empty())
        return;
    board->markSquares(rows[static_cast<size_t>(row)].squares);
    pickedMoveShown = true;
}

void GameScene::displayUnseenTiles() {
    // The person whose rack is in view: the current one, or the only person while a computer plays.
    HumanPlayer* person = currentPerson();
    if (!person && onlyMainHuman)
        for (Player* seat : players)
            if (auto* p = dynamic_cast<HumanPlayer*>(seat)) person = p;
    if (!person || !person->getRackLayer()->isVisible()) return;
    popups.open(UnseenView::create(unseenTiles(*board, person->letters), bag->nbTilesLeft()),
                {GAME_STATE_UNSEEN, [this] { popups.close(); }});
}
