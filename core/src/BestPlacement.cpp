#include "BestPlacement.h"

#include "Bot.h"
#include "CandidateListener.h"
#include "MoveText.h"
#include "Rules.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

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

} // namespace

BestPlacement bestPlacement(Bot& bot, const BoardModel& board) {
    BestCollector collector;
    bot.generateCandidates(&collector);
    BestPlacement found;
    found.fullRackExisted = collector.fullRack;
    found.text = "pass";
    std::optional<Listed> first;
    for (auto& [move, across] : collector.tied) {
        std::sort(move.begin(), move.end());
        Listed listed = describe(board, move, across, collector.top);
        if (first && std::tie(first->coord, first->word) <= std::tie(listed.coord, listed.word)) continue;
        first = listed;
        found.move = move;
        found.text = listed.coord + " " + listed.word;
        found.score = collector.top;
    }
    return found;
}
