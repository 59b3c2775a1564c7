// The Champion's turn once the bag is empty. The tiles it cannot see are on
// the other racks, so it knows what the opponents hold between them: each
// candidate is judged by what it scores against what it gives away. Going out
// wins the other racks' points twice over (they lose them, it gains them). Any
// other move is worth its score less the strongest reply the unseen tiles
// allow after it, where a reply that goes out also wins twice the points of
// the tiles this rack keeps and any other leaves them as a charge. Only the
// best few candidates by score are looked into, so the turn stays short.
#include "Bot.h"

#include "EquityChoice.h"
#include "Rules.h"
#include "engine/Assert.h"

#include <algorithm>
#include <array>
#include <numeric>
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
        if (!rowsBoard.empty(p)) --count[rowsBoard.isJoker(p) ? '*' : rowsBoard.at(p)];
    for (char c : letters)
        --count[static_cast<unsigned char>(c)];
    std::string unseen;
    for (int c = 0; c < 256; ++c)
        if (count[c] > 0) unseen.append(static_cast<size_t>(count[c]), static_cast<char>(c));
    return unseen;
}

void Bot::copyPositionFrom(const Bot& other) {
    LEXORA_ASSERT(!isRotated && !other.isRotated);
    rowsBoard = other.rowsBoard;
    columnsBoard = other.columnsBoard;
    letterOkRows = other.letterOkRows;
    letterOkColumns = other.letterOkColumns;
    crossRows = other.crossRows;
    crossColumns = other.crossColumns;
    // The anchors hold nodes of this bot's own lexicon: found again, not copied.
    findAnchors();
    rotateBoard();
    findAnchors();
    rotateBoard();
}

// What the best reply of `rack` after `move` takes from this seat: its score,
// plus twice `keptPoints` when it goes out, else `keptPoints` once.
int Bot::strongestReply(const Move& move, const std::string& rack, int keptPoints) {
    if (!replyBot) replyBot = std::make_unique<Bot>(name() + " reply", dictName, EXPERT);
    replyBot->copyPositionFrom(*this);
    replyBot->apply(move);
    replyBot->letters = rack;
    replyBot->generateCandidates(nullptr);
    const CandidateRecord& replies = replyBot->lastGeneration();
    int strongest = keptPoints;
    for (size_t i = 0; i < replies.size(); ++i) {
        const bool out = replies.laid(i).size() == rack.size();
        strongest = std::max(strongest, replies.score(i) + (out ? 2 : 1) * keptPoints);
    }
    return strongest;
}

Move Bot::endGameMove() {
    generateCandidates(nullptr);
    if (record.empty()) {
        scoreMove = 0;
        return {};
    }
    const std::string unseen = unseenTiles();
    const int unseenPoints = pointsOf(unseen);
    // With more than two seats the unseen tiles are shared among racks nobody
    // can tell apart: no single reply stands for them.
    const bool replies = !unseen.empty() && static_cast<int>(unseen.size()) <= Rules::maxRackTiles();
    std::vector<size_t> order(record.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return record.score(a) > record.score(b); });

    size_t looked = 0;
    size_t best = EquityChoice::none;
    int bestValue = 0;
    Move move;
    for (size_t i : order) {
        const int score = record.score(i);
        int value;
        if (record.laid(i).size() == letters.size()) {
            value = score + 2 * unseenPoints;
        } else {
            std::string kept = letters;
            for (const CandidateRecord::Tile& tile : record.laid(i))
                kept.erase(tileToLose(kept, tile.tile(), tile.joker()), 1);
            const int keptPoints = pointsOf(kept);
            if (!replies) {
                value = score - keptPoints;
            } else {
                if (looked == LOOKED_INTO) continue;
                ++looked;
                record.realMove(i, move);
                value = score - strongestReply(move, unseen, keptPoints);
            }
        }
        if (best == EquityChoice::none || value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    scoreMove = record.score(best);
    return record.realMove(best);
}
