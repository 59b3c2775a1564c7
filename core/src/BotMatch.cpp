#include "BotMatch.h"

#include "Rules.h"

BotMatch::BotMatch(std::vector<Bot*> players) : seats(std::move(players)) {
    for (Bot* seat : seats)
        seat->completePlayerTiles(&tiles);
    finished = seats.empty();
}

void BotMatch::play(const Move& move) {
    Bot& bot = mover();
    if (move.empty()) {
        ++consecutivePasses;
        bot.updatePassScore();
    } else {
        consecutivePasses = 0;
        sharedBoard.apply(move);
        for (Bot* seat : seats)
            seat->apply(move);
        bot.updateScore();
        for (const Put& put : move)
            bot.loseTile(put.tile(), put.joker);
        bot.completePlayerTiles(&tiles);
    }
    ++turnCount;
    const int players = static_cast<int>(seats.size());
    finished = (tiles.empty() && bot.letters.empty()) ||
               (tiles.nbTilesLeft() < Rules::maxRackTiles() && consecutivePasses == players) ||
               consecutivePasses == 3 * players;
    current = (current + 1) % players;
}
