#include "Bot.h"

#include "Rules.h"
#include "engine/Assert.h"

#include <algorithm>

Bot::Bot(const std::string& name, std::string dictName, int level)
    : Player(name), botLevel(level), dictName(std::move(dictName)), trie(this->dictName),
      letterOkRows(Rules::numFields(), LetterSet().set()),
      letterOkColumns(Rules::numFields(), LetterSet().set()), letterOk(&letterOkRows) {
    // The columns are searched as the rows of the transposed board.
    LEXORA_ASSERT(Rules::xsize() == Rules::ysize());
    score = 0;
    // A path never holds more tiles than a row has squares: with this room the
    // search and the choice only ever copy into storage they already own.
    currentMove.reserve(Rules::xsize());
    bestMove.reserve(Rules::xsize());
    for (Pos p = 0; p < Rules::numFields(); ++p)
        rotation.push_back(rotatedPos(p));
}

Pos Bot::rotatedPos(Pos p) {
    Point xy = PPos::getXYFromPos(p, Rules::xsize());
    return static_cast<int>(xy.x) * Rules::xsize() + static_cast<int>(xy.y);
}

// ---------------------------------------------------------------------------
// Following the game

void Bot::apply(const Move& move) {
    LEXORA_ASSERT(!isRotated);
    board.apply(move);
    for (const Put& put : move)
        refreshRunEnds(put.pos());
    rotateBoard();
    for (const Put& put : move)
        refreshRunEnds(rotatedPos(put.pos()));
    rotateBoard();
}

// The empty squares just above and just below the vertical run through p are the
// only ones whose perpendicular word a tile at p can change.
void Bot::refreshRunEnds(Pos p) {
    const int step = Rules::xsize();
    Pos q = p;
    while (q >= 0 && !board.empty(q))
        q -= step;
    if (q >= 0) updateLetterOk(q);
    q = p;
    while (q < Rules::numFields() && !board.empty(q))
        q += step;
    if (q < Rules::numFields()) updateLetterOk(q);
}

void Bot::updateLetterOk(Pos pos) {
    LEXORA_ASSERT(board.empty(pos));
    const int step = Rules::xsize();
    const int row = pos / step;
    bool above = row > 0 && !board.empty(pos - step);
    bool below = row < Rules::ysize() - 1 && !board.empty(pos + step);
    if (!above && !below) return;

    LetterSet& allowed = (*letterOk)[pos];
    allowed.reset();
    Pos top = pos;
    while (top - step >= 0 && !board.empty(top - step))
        top -= step;
    const TrieNode* node = trie.root();
    for (Pos a = top; a < pos && node; a += step)
        node = node->child(board.at(a));
    if (!node) return;
    for (const TrieNode* n = node->firstChild(); n; n = n->nextSibling()) {
        const TrieNode* m = n;
        for (Pos a = pos + step; m && a < Rules::numFields() && !board.empty(a); a += step)
            m = m->child(board.at(a));
        if (m && m->isTerminal()) allowed[n->letter()] = true;
    }
}

void Bot::rotateBoard() {
    // Every square of the buffer is overwritten, and the buffer is never written a
    // move to, so it is a fresh board each time.
    const int size = Rules::xsize();
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            rotationBuffer.set(j * size + i, board.at(i * size + j));
            rotationBuffer.setJoker(j * size + i, board.isJoker(i * size + j));
        }
    board = rotationBuffer;
    isRotated = !isRotated;
    letterOk = isRotated ? &letterOkColumns : &letterOkRows;
}

// ---------------------------------------------------------------------------
// The search

void Bot::generation() {
    scanBoard();
    rotateBoard();
    scanBoard();
    rotateBoard();
}

void Bot::scanBoard() {
    const int size = Rules::xsize();
    anchor = -1;
    lastAnchor = -1;
    for (int i = 0; i < Rules::ysize(); ++i) {
        rowEnd = (i + 1) * size;
        beforeRow = i * size - 1;
        for (Pos b = i * size; b < rowEnd; ++b) {
            if (!board.isFree(b)) continue;
            direction = 1;
            newLettersScore = 0;
            newWordMultiplier = 1;
            if (b > i * size && !board.isFree(b - 1)) {
                anchor = b;
                anchorAfterTile = true;
                tryPutting(b, trie.root());
            } else if (realPos(b) == Rules::startPos() || (b + 1 < rowEnd && !board.isFree(b + 1)) ||
                       (b - size >= 0 && !board.isFree(b - size)) ||
                       (b + size < Rules::numFields() && !board.isFree(b + size))) {
                anchor = b;
                anchorAfterTile = false;
                tryPutting(b, trie.root());
            }
            lastAnchor = anchor;
        }
    }
}

void Bot::tryPutting(Pos p, const TrieNode* node) {
    if (p >= rowEnd || p <= beforeRow || p <= lastAnchor) return;
    if (!board.isFree(p)) {
        if (const TrieNode* next = node->child(board.tileAt(p))) placeTile(p, next);
        return;
    }
    if (static_cast<int>(currentMove.size()) == rackTiles) return; // no tile left on the rack
    const TrieNode* n = node->firstChild();
    if (!n) return;
    const LetterSet& allowed = (*letterOk)[p];
    const Pos real = realPos(p);
    const int letterMultiplier = static_cast<int>(Rules::letterMultiplier(real));
    const int wordMultiplier = static_cast<int>(Rules::wordMultiplier(real));

    if (drawnOf['*'] < copiesOf['*']) {
        // A second blank on the same path never stands for a smaller letter than
        // the first: the other order would give the same letters on the same
        // squares again.
        const int r = firstOf['*'] + drawnOf['*'];
        for (const TrieNode* c = n; c; c = c->nextSibling()) {
            Square letter = c->letter();
            if (letter == '#' || letter < rack.lastBlank() || !allowed[letter]) continue;
            int savedMultiplier = newWordMultiplier;
            int savedLetters = newLettersScore;
            Square savedBlank = rack.lastBlank();
            rack.setLastBlank(letter);
            newLettersScore += static_cast<int>(Rules::score('*')) * letterMultiplier;
            newWordMultiplier *= wordMultiplier;
            rack.draw(r);
            ++drawnOf['*'];
            currentMove.push_back(Put(p, letter, true));
            placeTile(p, c);
            currentMove.pop_back();
            --drawnOf['*'];
            rack.putBack(r);
            newWordMultiplier = savedMultiplier;
            newLettersScore = savedLetters;
            rack.setLastBlank(savedBlank);
        }
    }

    // The children in ascending order, each letter still on the rack tried once
    // however many copies it has: the first copy still there is laid.
    for (; n; n = n->nextSibling()) {
        Square letter = n->letter();
        if (letter > highestLetter) return;
        if (drawnOf[letter] == copiesOf[letter] || !allowed[letter]) continue;
        const int r = firstOf[letter] + drawnOf[letter];
        int savedMultiplier = newWordMultiplier;
        int savedLetters = newLettersScore;
        newLettersScore += static_cast<int>(Rules::score(letter)) * letterMultiplier;
        newWordMultiplier *= wordMultiplier;
        rack.draw(r);
        ++drawnOf[letter];
        currentMove.push_back(Put(p, letter));
        placeTile(p, n);
        currentMove.pop_back();
        --drawnOf[letter];
        rack.putBack(r);
        newWordMultiplier = savedMultiplier;
        newLettersScore = savedLetters;
    }
}

// Whether tryPutting(q) could do anything: q inside the row and past the previous
// anchor, and a tile already there or one left on the rack. Most paths end here,
// so saying no without the call matters.
bool Bot::worthTrying(Pos q) const {
    return q < rowEnd && q > beforeRow && q > lastAnchor &&
           (!board.isFree(q) || static_cast<int>(currentMove.size()) < rackTiles);
}

void Bot::placeTile(Pos p, const TrieNode* node) {
    Pos q = p + direction;
    bool mayEnd = q == rowEnd || q == beforeRow || board.isFree(q);
    if (mayEnd && node->isTerminal() && (!anchorAfterTile || direction == -1)) scoreWord();
    if (mayEnd && direction == 1 && worthTrying(anchor - 1)) {
        if (const TrieNode* split = node->child('#')) {
            direction = -1;
            tryPutting(anchor - 1, split);
            direction = 1;
        }
    }
    if (worthTrying(q)) tryPutting(q, node);
}

// ---------------------------------------------------------------------------
// Scoring and the choice

// The main word is scored as a person's move is: every letter of it inside the
// sum that the word premiums of the new tiles multiply, old tiles at face value,
// letter premiums only under new tiles. Cross words add each perpendicular word
// a new tile makes, old letters inside its own square's word premium.
int Bot::candidateScore() const {
    const int step = Rules::xsize();
    auto [first, last] = std::minmax_element(currentMove.begin(), currentMove.end());
    Pos start = first->pos();
    Pos end = last->pos();
    while (start - 1 > beforeRow && !board.isFree(start - 1))
        --start;
    while (end + 1 < rowEnd && !board.isFree(end + 1))
        ++end;
    int oldLetters = 0;
    for (Pos a = start; a <= end; ++a)
        if (!board.isFree(a) && !board.isBlankAt(a))
            oldLetters += static_cast<int>(Rules::score(board.tileAt(a)));
    // A run of one letter is no word, as for a person.
    int s = end > start ? (newLettersScore + oldLetters) * newWordMultiplier : 0;

    if (static_cast<int>(currentMove.size()) == Rules::maxRackTiles()) s += 50;

    for (const Put& put : currentMove) {
        Pos p = put.pos();
        Pos top = p;
        while (top - step >= 0 && !board.isFree(top - step))
            top -= step;
        Pos bottom = p;
        while (bottom + step < Rules::numFields() && !board.isFree(bottom + step))
            bottom += step;
        if (top == bottom) continue;
        Pos real = realPos(p);
        int c = 0;
        for (Pos a = top; a <= bottom; a += step) {
            if (a == p) {
                if (!put.joker)
                    c += static_cast<int>(Rules::score(put.tile()) * Rules::letterMultiplier(real));
            } else if (!board.isBlankAt(a)) {
                c += static_cast<int>(Rules::score(board.tileAt(a)));
            }
        }
        s += c * static_cast<int>(Rules::wordMultiplier(real));
    }
    return s;
}

void Bot::scoreWord() {
    ++candidates;
    int s = candidateScore();
    if (listener) listener->candidate(currentMove, isRotated, s);
    choose(s);
}

// The bot plays the best move below a fraction of the best score on offer, the
// fraction growing with its strength (T below); the lowest-scoring candidate is
// taken whenever it comes, so a bot that has any move always plays.
void Bot::choose(int s) {
    const unsigned threshold = static_cast<unsigned>(maxScore) * static_cast<unsigned>(botLevel + 1) /
                               static_cast<unsigned>(Rules::nbBotLevels() + 1);
    bool take = (scoreMove < s && static_cast<unsigned>(s) < threshold) ||
                (s == scoreMove && bestMove < currentMove) || s == minScore;
    if (take) {
        scoreMove = s;
        bestMove = currentMove;
        if (isRotated)
            for (Put& put : bestMove)
                put = Put(rotatedPos(put.pos()), put.tile(), put.joker);
    }
    if (s > maxScore) maxScore = s;
    if (s < minScore) minScore = s;
}

// The working rack, and where each letter's copies sit on it. Copies of a letter
// are laid first to last and taken back last to first, so the ones still on the
// rack are always the last of the run: the next to lay is firstOf + drawnOf.
void Bot::loadRack() {
    rack.set(letters);
    rackTiles = static_cast<int>(letters.size());
    copiesOf.fill(0);
    drawnOf.fill(0);
    highestLetter = 0;
    for (int i = rack.begin(); i != rack.end(); i = rack.next(i)) {
        Square c = rack.get(i);
        if (copiesOf[c]++ == 0) firstOf[c] = i;
        if (c != '*') highestLetter = std::max(highestLetter, c);
    }
}

void Bot::startChoice() {
    maxScore = 0;
    minScore = 1000;
    restartChoice();
}

// The extremes of the first generation stay: they fix the threshold.
void Bot::restartChoice() {
    scoreMove = 0;
    bestMove.clear();
}

void Bot::offer(const Move& candidate, int s) {
    currentMove = candidate;
    choose(s);
}

Move Bot::getMove() {
    loadRack();
    startChoice();
    LEXORA_ASSERT(!isRotated);
    generation();
    restartChoice();
    LEXORA_ASSERT(!isRotated);
    generation();
    return bestMove;
}

void Bot::generateCandidates(CandidateListener* candidateListener) {
    loadRack();
    startChoice();
    listener = candidateListener;
    LEXORA_ASSERT(!isRotated);
    generation();
    listener = nullptr;
}
