/*
 * Deals and opens the first turn on construction, then plays each given move and passes on.
 */
#include "BotMatch.h"

BotMatch::BotMatch(std::vector<Bot*> players)
    : seats(std::move(players)),
      cycle(std::vector<Player*>(seats.begin(), seats.end()), sharedBoard, tiles, record) {
    cycle.deal();
    cycle.nextPlayersTurn();
}

void BotMatch::play(const Move& move) {
    cycle.playMove(move);
    cycle.nextPlayersTurn();
}
