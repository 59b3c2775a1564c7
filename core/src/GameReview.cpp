#include "GameReview.h"

#include "Bot.h"
#include "CandidateListener.h"
#include "MoveText.h"
#include "Rules.h"

#include <algorithm>
#include <tuple>

namespace {

// Keeps the placements of the highest score seen so far, in board positions;
// they are described (coordinate and word) only at the end, for the tie-break.
struct BestCollector : CandidateListener {
    void candidate(const Move& scanned, bool vertical, int score) override {
        if (static_cast<int>(scanned.size()) == Rules::maxRackTiles()) fullRack = true;
        if (score < top) return;
        if (score > top) {
            top = score;
            tied.clear();
        }
        Move move;
        for (const Put& put : scanned)
            move.push_back(Put(vertical ? Bot::rotatedPos(put.pos()) : put.pos(), put.tile(), put.joker));
        tied.push_back({move, !vertical});
    }
    int top = -1;
    bool fullRack = false;
    std::vector<std::pair<Move, bool>> tied; // the move and whether it reads across
};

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
    if (!bot || t < botAt) {
        bot = std::make_unique<Bot>("review", played.lexicon + ".trie", 0);
        botAt = 0;
    }
    for (; botAt < t; ++botAt)
        if (isPlacement(played.turns[botAt].move)) bot->apply(played.turns[botAt].move);
}

const GameReview::Best& GameReview::best(int t) {
    if (bests[t]) return *bests[t];
    moveBotTo(t);
    bot->letters = played.turns[t].rack;
    BestCollector collector;
    bot->generateCandidates(&collector);
    Best found;
    found.fullRackExisted = collector.fullRack;
    found.text = "pass";
    std::optional<Listed> first;
    for (auto& [move, across] : collector.tied) {
        std::sort(move.begin(), move.end());
        Listed listed = describe(boards[t], move, across, collector.top);
        if (first && std::tie(first->coord, first->word) <= std::tie(listed.coord, listed.word)) continue;
        first = listed;
        found.move = move;
        found.text = listed.coord + " " + listed.word;
        found.score = collector.top;
    }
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
        const bool fullRack =
            isPlacement(turn.move) && static_cast<int>(turn.move.size()) == Rules::maxRackTiles();
        if (fullRack)
            ++s.fullRacksPlayed;
        else if (best(t).fullRackExisted)
            ++s.fullRacksMissed;
    }
    return s;
}
