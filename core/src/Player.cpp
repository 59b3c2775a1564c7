/*
 * Keeps a player's rack and scores: refills from the bag, takes tiles off, and books each turn's
 * points. Refills and scores are also noted in the current GameRecord if there is one, and during
 * a restore the saved scores are used first.
 */
#include "Player.h"

#include "BagModel.h"
#include "GameRecord.h"
#include "Rules.h"
#include "engine/Assert.h"

#include <cctype>

using std::string;

void Player::completePlayerTiles(BagModel* bag) {
    GameRecord* game = GameRecord::getInstance();
    while (numLetters() < Rules::maxRackTiles() && !bag->empty()) {
        Square c = drawPlayerTile(bag);
        if (game) game->lettersDrawed.push_back(c);
    }
    if (bag->empty()) displayTilesFromLetters();
}

Square Player::drawPlayerTile(BagModel* bag) {
    Square c = bag->draw();
    receiveTile(c);
    return c;
}

// On the rack "AB*", 'b' gives 1, and 'C' falls back to the blank at 2. With neither the letter
// nor a blank, the result is npos.
string::size_type Player::tileToLose(const string& rack, Square c, bool joker) {
    c = static_cast<Square>(std::toupper(c));
    string::size_type p = joker ? rack.find('*') : rack.find(static_cast<char>(c));
    if (!joker && p == string::npos) p = rack.find('*');
    return p;
}

void Player::loseTile(Square c, bool joker) {
    string::size_type p = tileToLose(letters, c, joker);
    LEXORA_ASSERT(p != string::npos);
    letters.erase(p, 1);
}

void Player::recordTurn(bool placed) {
    GameRecord* game = GameRecord::getInstance();
    int s = 0;
    // A damaged save may hold fewer scores than turns: the turns past its end
    // score as they would live, rather than read past the list.
    if (game && game->restoring && !game->replayScores.empty()) {
        // Each turn takes one saved score, passes included; skipping one would shift the scores of
        // the turns after it.
        s = game->replayScores.front();
        game->replayScores.erase(game->replayScores.begin());
    } else if (placed) {
        s = getScoreMove();
    }
    if (game) game->scores.push_back(s);
    history.push_back(s);
    score += s;
    // Pushed after the sum, so scores of 10 and 15 are stored here as 10 and 25.
    cumulHistory.push_back(score);
}

void Player::updateScore() {
    recordTurn(true);
}

void Player::updatePassScore() {
    recordTurn(false);
}
