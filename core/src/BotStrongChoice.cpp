// The Expert's and the Champion's turn while the bag holds tiles: one
// generation, each candidate judged as it is found by its equity (its score,
// plus for the Champion the worth of the tiles it keeps), ties going the way
// the five strengths break them; then the exchanges, which the Champion prefers
// when the tiles it would keep are worth more than any placement, and the
// Expert makes of its whole rack only when it has no placement.
#include "Bot.h"

#include "Rules.h"
#include "engine/Assert.h"

void Bot::completePlayerTiles(BagModel* tiles) {
    bag = tiles;
    Player::completePlayerTiles(tiles);
}

// The rack's kinds of tile, the weight of each in the leave number, and the
// worth of every leave the rack allows.
void Bot::prepareLeaves() {
    rackKinds.clear();
    leaveWeight.clear();
    int combinations = 1;
    for (int c = 0; c < 256; ++c)
        if (tilesLeft[c]) {
            rackKinds.push_back(static_cast<Square>(c));
            leaveWeight.push_back(combinations);
            combinations *= tilesLeft[c] + 1;
        }
    leaveOfRack.assign(combinations, 0);
    if (!leaves) return;
    std::string leave;
    for (int number = 0; number < combinations; ++number) {
        leave.clear();
        for (size_t k = 0; k < rackKinds.size(); ++k) {
            const int copies = number / leaveWeight[k] % (tilesLeft[rackKinds[k]] + 1);
            leave.append(copies, static_cast<char>(rackKinds[k]));
        }
        leaveOfRack[number] = leaves->value(leave);
    }
}

int Bot::leaveIndex() const {
    int number = 0;
    for (size_t k = 0; k < rackKinds.size(); ++k)
        number += tilesLeft[rackKinds[k]] * leaveWeight[k];
    return number;
}

// As choose() for the five strengths: a greater value wins, an equal one goes
// to the greater move.
void Bot::chooseByEquity(int s) {
    if (record) {
        record->push_back({currentMove, s});
        if (isRotated)
            for (Put& put : record->back().move)
                put = Put(rotatedPos(put.pos()), put.tile(), put.joker);
    }
    const int equity = s * 100 + leaveOfRack[leaveIndex()];
    if (bestMove.empty() || equity > bestEquity || (equity == bestEquity && bestMove < currentMove)) {
        bestEquity = equity;
        scoreMove = s;
        bestMove = currentMove;
        if (isRotated)
            for (Put& put : bestMove)
                put = Put(rotatedPos(put.pos()), put.tile(), put.joker);
    }
}

// An exchange scores nothing: its equity is the worth of the tiles kept.
void Bot::considerExchange() {
    if (!bag || bag->nbTilesLeft() < Rules::maxRackTiles() || letters.empty()) return;
    const int whole = static_cast<int>(leaveOfRack.size()) - 1; // every tile kept: no exchange
    int keep = -1;
    int keepEquity = 0;
    if (botLevel == CHAMPION) {
        for (int number = 0; number < whole; ++number)
            if (keep < 0 || leaveOfRack[number] > keepEquity) {
                keep = number;
                keepEquity = leaveOfRack[number];
            }
        if (!bestMove.empty() && keepEquity <= bestEquity) return;
    } else {
        if (!bestMove.empty()) return;
        keep = 0;
    }
    Move exchange;
    for (size_t k = 0; k < rackKinds.size(); ++k) {
        const int kept = keep / leaveWeight[k] % (tilesLeft[rackKinds[k]] + 1);
        for (int i = kept; i < tilesLeft[rackKinds[k]]; ++i)
            exchange.push_back(Put(EXCHANGE_POS, rackKinds[k]));
    }
    bestMove = exchange;
    bestEquity = keepEquity;
    scoreMove = 0;
}

Move Bot::strongMove() {
    loadRack();
    LEXORA_ASSERT(!isRotated);
    if (botLevel == CHAMPION && bag && bag->empty()) return endGameMove();
    prepareLeaves();
    restartChoice();
    bestEquity = 0;
    generation();
    considerExchange();
    return bestMove;
}
