// Hints on a person's turn in a game that allows them: the best-scoring placement
// of the rack (BestPlacement, the review's choice) laid on the board as the
// person's own hands would lay it, through the rack's drop and the joker popup.
#include "play/GameScene.h"

#include "BestPlacement.h"
#include "Bot.h"
#include "Player.h"
#include "Rules.h"
#include "common/Utils.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/HumanPlayer.h"
#include "play/JokerPopup.h"
#include "play/Score.h"

#include "engine/SceneManager.h"

#include <algorithm>
#include <cctype>

bool GameScene::hintOffered() const {
    return hints.allowed && !gameOver && state == GAME_STATE_NORMAL && currentPerson() != nullptr;
}

void GameScene::giveHint() {
    if (!hints.allowed || gameOver || !currentPerson()) return;
    backToBoardCallback();
    HumanPlayer& person = *currentPerson();
    person.getAllSquaresBackFromBoard();

    // The board's tiles and the rack, searched as the review searches a turn.
    Move tiles;
    for (Pos p = 0; p < Rules::numFields(); ++p)
        if (!board->empty(p)) tiles.push_back(Put(p, board->at(p), board->isJoker(p)));
    BoardModel position;
    position.apply(tiles);
    Bot finder("hint", dictionnaryFile + ".trie", 0);
    if (!tiles.empty()) finder.apply(tiles);
    finder.letters = person.letters;
    const BestPlacement best = bestPlacement(finder, position);

    const auto seat = std::find(players.begin(), players.end(), &person) - players.begin();
    if (seat < static_cast<long>(hints.used.size())) ++hints.used[static_cast<size_t>(seat)];
    score->setHintsUsed(hints.used);
    saveAfterTurn();
    if (best.move.empty()) {
        popups.open(MessagePopup::create("", Utils::localizedString("game.scene.hint.none"),
                                         [this] { backToBoardCallback(); }),
                    {GAME_STATE_MESSAGE, [this] { backToBoardCallback(); }});
        return;
    }
    std::vector<int> taken;
    const float side = board->getSquareSize() / board->getScaleFactor();
    for (const Put& put : best.move) {
        const std::string value =
            put.joker ? "*" : std::string(1, static_cast<char>(std::tolower(put.tile())));
        int slot = -1;
        for (int i = 0; i < Rules::maxRackTiles() && slot < 0; ++i)
            if (person.rackTile(i) && person.rackTile(i)->userData() == value &&
                std::find(taken.begin(), taken.end(), i) == taken.end())
                slot = i;
        if (slot < 0) break; // the rack searched is the rack shown: not expected
        taken.push_back(slot);
        engine::Point corner =
            board->getSquareSpritePositionFromCoord(put.pos() % Rules::xsize(), put.pos() / Rules::xsize());
        person.dropOnBoard(slot, put.pos(), corner + engine::Point(side / 2, -side / 2));
        if (put.joker) {
            // The blank's letter, as the person would type it into the joker popup.
            engine::SceneManager::shared().keyboard().insertText(
                std::string(1, static_cast<char>(put.tile())));
            jokerPopup->validateItem()->activate();
        }
    }
    // As after the person's own drops: the footer and the badge follow the tiles laid.
    gameMenu->updateStatesFromBoard(board.get(), bag.get());
    refreshMoveBadge();
}
