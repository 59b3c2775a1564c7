/*
 * Replays a finished game to compare each turn with the best placement the bot finds for the same
 * rack and board. The constructor stores the board as it stood before every turn; best(t) then
 * brings one shared bot to that same point and keeps its answer. The points left and the seat
 * summary are built on those kept answers.
 */
#include "GameReview.h"

#include "BestPlacement.h"
#include "Bot.h"
#include "MoveText.h"
#include "Rules.h"

#include <algorithm>
#include <tuple>

namespace {

bool isPlacement(const Move& move) {
    return !isPass(move) && !isExchange(move);
}

} // namespace

GameReview::GameReview(PlayedGame game) : played(std::move(game)) {
    BoardModel board;
    for (const PlayedTurn& turn : played.turns) {
        boards.push_back(board);
        if (isPlacement(turn.move)) board.apply(turn.move);
    }
    bests.resize(played.turns.size());
}

GameReview::~GameReview() = default;

void GameReview::moveBotTo(int t) {
    // The bot can only move forward, so an earlier turn needs a new one replayed from the start:
    // after turn 8, asking for 5 rebuilds it and applies turns 0 to 4.
    if (!bot || t < botAt) {
        bot = std::make_unique<Bot>("review", played.lexicon + ".trie", 0);
        botAt = 0;
    }
    for (; botAt < t; ++botAt)
        if (isPlacement(played.turns[botAt].move)) bot->apply(played.turns[botAt].move);
}

const GameReview::Best& GameReview::best(int t) {
    // Each turn is searched once; bests keeps its size after construction, so the returned
    // reference stays valid.
    if (bests[t]) return *bests[t];
    moveBotTo(t);
    bot->letters = played.turns[t].rack;
    BestPlacement placed = bestPlacement(*bot, boards[t]);
    Best found{placed.move, placed.text, placed.score, placed.fullRackExisted};
    bests[t] = found;
    return *bests[t];
}

int GameReview::pointsLeft(int t) {
    return std::max(0, best(t).score - played.turns[t].score);
}

std::string GameReview::playedText(int t) const {
    return moveText(boards[t], played.turns[t].move);
}

GameReview::SeatSummary GameReview::summary(int seat) {
    SeatSummary s;
    for (int t = 0; t < turns(); ++t) {
        const PlayedTurn& turn = played.turns[t];
        if (turn.seat != seat) continue;
        s.pointsLeft += pointsLeft(t);
        // An exchange also carries its tiles in the move, so size alone would not prove a full
        // rack placement.
        const bool fullRack =
            isPlacement(turn.move) && static_cast<int>(turn.move.size()) == Rules::maxRackTiles();
        if (fullRack)
            ++s.fullRacksPlayed;
        else if (best(t).fullRackExisted)
            ++s.fullRacksMissed;
    }
    return s;
}
