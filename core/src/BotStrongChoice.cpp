// The Expert's and the Champion's turn while the bag holds tiles: one
// generation, the placement of greatest equity over its record (its score, plus
// for the Champion the worth of the tiles it keeps), then the exchanges. The
// Champion exchanges when the best tiles it could keep are worth more than any
// placement; the Expert gives its whole rack back only when it has no
// placement. An exchange needs a bag that can give a whole rack back.
#include "Bot.h"

#include "EquityChoice.h"
#include "Rules.h"

void Bot::completePlayerTiles(BagModel* tiles) {
    bag = tiles;
    Player::completePlayerTiles(tiles);
}

Move Bot::strongMove() {
    if (botLevel == CHAMPION && bag && bag->empty()) return endGameMove();
    generateCandidates(nullptr);
    const RackLeaves rackLeaves(letters, leaves.get());
    const EquityChoice choice = chooseByEquity(record, rackLeaves);
    scoreMove = choice.score;
    const bool placed = choice.index != EquityChoice::none;
    Move move = placed ? record.realMove(choice.index) : Move();
    if (!bag || bag->nbTilesLeft() < Rules::maxRackTiles() || letters.empty()) return move;

    // An exchange scores nothing: its equity is the worth of the tiles kept.
    int keep = 0;
    if (botLevel == CHAMPION) {
        for (int leave = 1; leave < rackLeaves.wholeRack(); ++leave)
            if (rackLeaves.value(leave) > rackLeaves.value(keep)) keep = leave;
        if (placed && rackLeaves.value(keep) <= choice.equity) return move;
    } else if (placed) {
        return move;
    }
    Move exchange;
    for (char tile : rackLeaves.givenUp(keep))
        exchange.push_back(Put(EXCHANGE_POS, static_cast<Square>(tile)));
    scoreMove = 0;
    return exchange;
}
