// The Champion's turn once the bag is empty. The tiles it cannot see are on
// the other racks, so it knows what the opponents hold between them: each
// candidate is judged by what it scores against what it gives. Going out wins
// the other racks' points twice over (they lose them, it gains them); any
// other move is worth its score less the best reply the unseen tiles allow,
// less the points of the tiles it keeps, twice when that reply goes out. Only
// the best few candidates by score are looked into, so the turn stays short.
#include "Bot.h"

#include "Rules.h"
#include "engine/Assert.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Candidates, besides those that go out, whose replies are searched.
constexpr size_t LOOKED_INTO = 10;

int pointsOf(const std::string& tiles) {
    int sum = 0;
    for (char c : tiles)
        sum += static_cast<int>(Rules::score(static_cast<Square>(c)));
    return sum;
}

} // namespace

// Every tile of the set, less the board's and this rack's.
std::string Bot::unseenTiles() const {
    std::array<int, 256> count{};
    for (int c = 0; c < 256; ++c)
        count[c] = static_cast<int>(Rules::frequency(static_cast<Square>(c)));
    for (Pos p = 0; p < Rules::numFields(); ++p)
        if (!board.empty(p)) --count[board.isJoker(p) ? '*' : board.at(p)];
    for (char c : letters)
        --count[static_cast<unsigned char>(c)];
    std::string unseen;
    for (int c = 0; c < 256; ++c)
        if (count[c] > 0) unseen.append(count[c], static_cast<char>(c));
    return unseen;
}

void Bot::copyPositionFrom(const Bot& other) {
    LEXORA_ASSERT(!isRotated && !other.isRotated);
    board = other.board;
    letterOkRows = other.letterOkRows;
    letterOkColumns = other.letterOkColumns;
    crossRows = other.crossRows;
    crossColumns = other.crossColumns;
}

// The best score `rack` can make after `move`, and whether it uses every tile.
int Bot::bestReplyTo(const Move& move, const std::string& rack, bool& goesOut) {
    if (!replyBot) replyBot = std::make_unique<Bot>(name() + " reply", dictName, EXPERT);
    replyBot->copyPositionFrom(*this);
    replyBot->apply(move);
    replyBot->letters = rack;
    replyBot->loadRack();
    replyBot->prepareLeaves();
    replyBot->restartChoice();
    replyBot->bestEquity = 0;
    replyBot->generation();
    goesOut = !replyBot->bestMove.empty() && replyBot->bestMove.size() == rack.size();
    return replyBot->bestMove.empty() ? 0 : replyBot->scoreMove;
}

Move Bot::endGameMove() {
    std::vector<Candidate> found;
    prepareLeaves();
    restartChoice();
    bestEquity = 0;
    record = &found;
    generation();
    record = nullptr;
    if (found.empty()) return {};

    const std::string unseen = unseenTiles();
    const int unseenPoints = pointsOf(unseen);
    // With more seats than two the unseen tiles are shared out among racks
    // nobody can tell apart: no single reply stands for them.
    const bool replies = !unseen.empty() && static_cast<int>(unseen.size()) <= Rules::maxRackTiles();
    std::vector<size_t> order(found.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return found[a].score > found[b].score; });

    size_t looked = 0;
    const Candidate* best = nullptr;
    int bestValue = 0;
    for (size_t i : order) {
        const Candidate& c = found[i];
        int value;
        if (c.move.size() == letters.size()) {
            value = c.score + 2 * unseenPoints;
        } else {
            std::string kept = letters;
            for (const Put& put : c.move)
                kept.erase(tileToLose(kept, put.tile(), put.joker), 1);
            const int keptPoints = pointsOf(kept);
            if (!replies) {
                value = c.score - keptPoints;
            } else {
                if (looked == LOOKED_INTO) continue;
                ++looked;
                bool replyGoesOut = false;
                const int reply = bestReplyTo(c.move, unseen, replyGoesOut);
                value = c.score - reply - (replyGoesOut ? 2 : 1) * keptPoints;
            }
        }
        if (!best || value > bestValue || (value == bestValue && c.score > best->score)) {
            best = &c;
            bestValue = value;
        }
    }
    bestMove = best->move;
    scoreMove = best->score;
    bestEquity = bestValue * 100;
    return bestMove;
}
