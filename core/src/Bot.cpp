#include "Bot.h"

#include "Rules.h"
#include "StrengthChoice.h"
#include "engine/Assert.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

Bot::Bot(const std::string& name, std::string dictName, int level,
         std::shared_ptr<const LeaveValues> leaveValues)
    : Player(name), botLevel(level), dictName(std::move(dictName)), trie(this->dictName),
      letterOkRows(Rules::numFields(), ~0u), letterOkColumns(Rules::numFields(), ~0u),
      letterOk(&letterOkRows), crossRows(Rules::numFields(), -1), crossColumns(Rules::numFields(), -1),
      cross(&crossRows) {
    // The columns are searched as the rows of the transposed board->
    LEXORA_ASSERT(Rules::xsize() == Rules::ysize());
    score = 0;
    // A path never holds more tiles than a row has squares: with this room the
    // search and the choice only ever copy into storage they already own.
    currentMove.reserve(Rules::xsize());
    laid.resize(static_cast<size_t>(Rules::xsize()));
    for (Pos p = 0; p < Rules::numFields(); ++p)
        rotation.push_back(rotatedPos(p));
    // The premiums of every square, looked up at its real position once here
    // rather than on every step of the search.
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        premiumsRows.push_back(
            {static_cast<int>(Rules::letterMultiplier(p)), static_cast<int>(Rules::wordMultiplier(p))});
        premiumsColumns.push_back({static_cast<int>(Rules::letterMultiplier(rotation[p])),
                                   static_cast<int>(Rules::wordMultiplier(rotation[p]))});
    }
    premiums = &premiumsRows;
    // The empty board's anchor, the start square, in both orientations.
    findAnchors();
    rotateBoard();
    findAnchors();
    rotateBoard();
    // The rules stay loaded while a bot lives, as the premiums above do.
    for (int c = 0; c < 256; ++c)
        points[c] = static_cast<int>(Rules::score(static_cast<Square>(c)));
    if (botLevel == CHAMPION) leaves = std::move(leaveValues);
    if (botLevel == CHAMPION && !leaves) {
        const std::string base = this->dictName.substr(0, this->dictName.rfind(".trie"));
        std::string problem;
        leaves = LeaveValues::forLexicon(base, problem);
        if (!leaves) {
            std::fprintf(stderr, "lexora: %s\n", problem.c_str());
            std::exit(1);
        }
    }
}

Pos Bot::rotatedPos(Pos p) {
    SquareXY xy = PPos::getXYFromPos(p, Rules::xsize());
    return static_cast<int>(xy.x) * Rules::xsize() + static_cast<int>(xy.y);
}

// ---------------------------------------------------------------------------
// Following the game

void Bot::apply(const Move& move) {
    LEXORA_ASSERT(!isRotated);
    rowsBoard.apply(move);
    Move transposed;
    for (const Put& put : move)
        transposed.push_back(Put(rotatedPos(put.pos()), put.tile(), put.joker));
    columnsBoard.apply(transposed);
    for (const Put& put : move)
        refreshRunEnds(put.pos());
    findAnchors();
    rotateBoard();
    for (const Put& put : move)
        refreshRunEnds(rotatedPos(put.pos()));
    findAnchors();
    rotateBoard();
}

// The empty squares just above and just below the vertical run through p are the
// only ones whose perpendicular word a tile at p can change.
void Bot::refreshRunEnds(Pos p) {
    const int step = Rules::xsize();
    Pos q = p;
    while (q >= 0 && !board->empty(q))
        q -= step;
    if (q >= 0) updateLetterOk(q);
    q = p;
    while (q < Rules::numFields() && !board->empty(q))
        q += step;
    if (q < Rules::numFields()) updateLetterOk(q);
}

SEARCH_CLONES void Bot::updateLetterOk(Pos pos) {
    LEXORA_ASSERT(board->empty(pos));
    const int step = Rules::xsize();
    const int row = pos / step;
    bool above = row > 0 && !board->empty(pos - step);
    bool below = row < Rules::ysize() - 1 && !board->empty(pos + step);
    if (!above && !below) return;

    // The old letters of the word across, blanks apart, for scoring a tile laid here.
    int across = 0;
    for (Pos a = pos - step; a >= 0 && !board->empty(a); a -= step)
        if (!board->isJoker(a)) across += static_cast<int>(Rules::score(board->at(a)));
    for (Pos a = pos + step; a < Rules::numFields() && !board->empty(a); a += step)
        if (!board->isJoker(a)) across += static_cast<int>(Rules::score(board->at(a)));
    (*cross)[pos] = across;

    uint32_t& allowed = (*letterOk)[pos];
    allowed = 0;
    Pos top = pos;
    while (top - step >= 0 && !board->empty(top - step))
        top -= step;
    const TrieNode* node = trie.root();
    for (Pos a = top; a < pos && node; a += step)
        node = node->child(board->at(a));
    if (!node) return;
    for (uint32_t rest = node->childLetters() & ~TRIE_SEPARATOR_BIT; rest; rest &= rest - 1) {
        const uint32_t bit = lowestBit(rest);
        const TrieNode* m = node->childFor(bit);
        for (Pos a = pos + step; m && a < Rules::numFields() && !board->empty(a); a += step)
            m = m->child(board->at(a));
        if (m && m->isTerminal()) allowed |= bit;
    }
}

void Bot::rotateBoard() {
    // Both orientations are kept up to date by apply: turning is choosing the other.
    isRotated = !isRotated;
    board = isRotated ? &columnsBoard : &rowsBoard;
    letterOk = isRotated ? &letterOkColumns : &letterOkRows;
    anchors = isRotated ? &anchorsColumns : &anchorsRows;
    cross = isRotated ? &crossColumns : &crossRows;
    premiums = isRotated ? &premiumsColumns : &premiumsRows;
}

// ---------------------------------------------------------------------------
// The search

void Bot::generation() {
    scanBoard();
    rotateBoard();
    scanBoard();
    rotateBoard();
}

// The anchors of the current orientation, row by row: every empty square that
// follows a tile in its row, touches one on another side, or is the start
// square of an empty board. They depend on the board alone, so they are worked
// out when a move is applied (as the cross-check sets are), not on every search.
SEARCH_CLONES void Bot::findAnchors() {
    std::vector<Anchor>& found = *anchors;
    found.clear();
    const int size = Rules::xsize();
    for (int i = 0; i < Rules::ysize(); ++i) {
        const Pos rowStart = i * size;
        const Pos end = rowStart + size;
        Pos previous = rowStart - 1; // the square before the row, then the latest anchor
        for (Pos b = rowStart; b < end; ++b) {
            if (!board->isFree(b)) continue;
            if (b > rowStart && !board->isFree(b - 1)) {
                // Every word made here starts with the old tiles just left of the
                // anchor (the square before them is an earlier anchor of the row,
                // or off the row) and goes on with the path: the lexicon must
                // hold those tiles as the start of a word, or nothing comes of
                // this anchor.
                Pos start = b - 1;
                while (start - 1 >= rowStart && !board->isFree(start - 1))
                    --start;
                const TrieNode* tiles = trie.root();
                for (Pos a = start; a < b && tiles; ++a)
                    tiles = tiles->child(board->tileAt(a));
                found.push_back({b, previous, tiles && tiles->startsWord() ? tiles : nullptr, true});
                previous = b;
            } else if (realPos(b) == Rules::startPos() || (b + 1 < end && !board->isFree(b + 1)) ||
                       (b - size >= 0 && !board->isFree(b - size)) ||
                       (b + size < Rules::numFields() && !board->isFree(b + size))) {
                found.push_back({b, previous, nullptr, false});
                previous = b;
            }
        }
    }
}

SEARCH_CLONES void Bot::scanBoard() {
    // Every path lays a tile or passes one, and the callers below only go on to
    // a free square with a tile left to lay: an empty rack lays nothing.
    if (rackTiles == 0) return;
    here = {board->squares(), board->blanks(), letterOk->data(), cross->data(), premiums->data()};
    const int size = Rules::xsize();
    for (const Anchor& a : *anchors) {
        if (stopFlag && stopFlag->load(std::memory_order_relaxed)) return;
        // After tiles that start no word, nothing comes of the anchor.
        if (a.afterTile && !a.context) continue;
        beforeRow = a.square / size * size - 1;
        rowEnd = beforeRow + 1 + size;
        anchor = a.square;
        leftLimit = a.leftLimit;
        newLettersScore = 0;
        newWordMultiplier = 1;
        if (a.afterTile) {
            context = a.context;
            tryPutting<Way::rightAfterTiles>(a.square, trie.root());
            context = nullptr;
        } else if (a.square - 1 <= leftLimit) {
            tryPutting<Way::rightAlone>(a.square, trie.root());
        } else {
            tryPutting<Way::rightWithRoom>(a.square, trie.root());
        }
    }
}

// Every call has p inside the row and past leftLimit, the previous anchor (a
// leftward extension must not reach it: that anchor produced its placements),
// and a tile left to lay when p is free.
template <Bot::Way way> SEARCH_CLONES void Bot::tryPutting(Pos p, const TrieNode* node) {
    if (const Square tile = here.squares[p]) {
        // The same tests as for a laid tile below.
        const TrieNode* next = node->child(tile);
        if (!next) return;
        if constexpr (way == Way::rightAlone)
            if (!next->startsWord()) return;
        const TrieNode* savedContext = context;
        if constexpr (way == Way::rightAfterTiles) {
            const TrieNode* inside = context->child(tile);
            if (!inside || !inside->startsWord()) return;
            context = inside;
        }
        const int savedOld = oldLetters;
        if (!here.blanks[p]) oldLetters += points[tile];
        placeTile<way>(p, next);
        oldLetters = savedOld;
        if constexpr (way == Way::rightAfterTiles) context = savedContext;
        return;
    }
    // The letters of the node's children that the word across allows, never the
    // separator; right of an anchor that follows tiles, also those of a child
    // of `context` (the old tiles and the path so far). Each is taken in
    // ascending order, the blank's tries first, then each letter still on the
    // rack once however many copies it has.
    uint32_t open = node->childLetters() & here.allowed[p] & ~TRIE_SEPARATOR_BIT;
    if constexpr (way == Way::rightAfterTiles) open &= context->childLetters();
    if (!open) return;
    const Premium premium = here.premiums[p];
    // The lexicon nodes that a cold turn waits on are the children of the letters
    // tried here: the processor is asked for them ahead, so that their misses
    // overlap with the search rather than come one after another. With a blank,
    // every letter allowed is tried, and all are asked for at once; without
    // one, the few letters of the rack are, each while the one before it is
    // followed (asking for them all at once costs a warm search more than it
    // saves a cold one).
    const bool blank = tilesLeft['*'];
    if constexpr (TrieNode::prefetches)
        if (blank)
            for (uint32_t rest = open; rest; rest &= rest - 1)
                node->childFor(lowestBit(rest))->prefetchChildren();
    // A blank may stand for any letter, whatever an earlier blank of the path
    // stands for: two blanks lie on two squares, so B then A is another
    // placement than A then B, and the path reaches each one once.
    if (blank)
        for (uint32_t rest = open; rest; rest &= rest - 1)
            tryLetter<way>(p, node, lowestBit(rest), true, premium);
    for (uint32_t rest = open & rackLetters; rest; rest &= rest - 1) {
        if constexpr (TrieNode::prefetches)
            if (const uint32_t after = rest & (rest - 1); after && !blank)
                node->childFor(lowestBit(after))->prefetchChildren();
        tryLetter<way>(p, node, lowestBit(rest), false, premium);
    }
}

// At an anchor with no room on its left only a child that starts a word can
// lead to a candidate, and right of an anchor that follows tiles only one whose
// context child starts a word: these tests skip paths that cannot end in a
// candidate, so what is found, and in what order, stays the same.
template <Bot::Way way>
[[gnu::always_inline]] inline void Bot::tryLetter(Pos p, const TrieNode* node, uint32_t bit, bool asBlank,
                                                  Premium premium) {
    const TrieNode* c = node->childFor(bit);
    if constexpr (way == Way::rightAfterTiles) {
        if (const TrieNode* inside = context->childFor(bit); inside->startsWord())
            layTile<way>(p, c, bit, asBlank, premium, inside);
    } else if (way != Way::rightAlone || c->startsWord()) {
        layTile<way>(p, c, bit, asBlank, premium, nullptr);
    }
}

// Lays on the free square p a tile for the letter of `child` (a blank standing
// for it when `asBlank`), goes on from there, and takes the tile back. The
// running tallies are brought up to date on the way in and restored on the way
// out, so that every candidate is scored without walking the board again.
template <Bot::Way way>
[[gnu::always_inline]] inline void Bot::layTile(Pos p, const TrieNode* child, uint32_t bit, bool asBlank,
                                                Premium premium, const TrieNode* inside) {
    const Square letter = TrieNode::letterOfBit(std::countr_zero(bit));
    const Square tile = asBlank ? Square('*') : letter;
    const uint32_t savedRack = rackLetters;
    const int savedMultiplier = newWordMultiplier;
    const int savedLetters = newLettersScore;
    const int savedCross = crossWords;
    const TrieNode* savedContext = context;
    if constexpr (way == Way::rightAfterTiles) context = inside;
    newLettersScore += points[tile] * premium.letter;
    newWordMultiplier *= premium.word;
    // A new blank adds nothing to the word across; the square's word premium
    // still multiplies that word.
    if (const int across = here.across[p]; across >= 0)
        crossWords += (across + (asBlank ? 0 : points[letter] * premium.letter)) * premium.word;
    if (--tilesLeft[tile] == 0 && !asBlank) rackLetters &= ~bit;
    laid[static_cast<size_t>(rackTiles - tilesToLay)] = CandidateRecord::Tile(p, letter, asBlank);
    --tilesToLay;
    placeTile<way>(p, child);
    ++tilesToLay;
    ++tilesLeft[tile];
    rackLetters = savedRack;
    newWordMultiplier = savedMultiplier;
    newLettersScore = savedLetters;
    crossWords = savedCross;
    if constexpr (way == Way::rightAfterTiles) context = savedContext;
}

template <Bot::Way way> [[gnu::always_inline]] inline void Bot::placeTile(Pos p, const TrieNode* node) {
    if constexpr (way == Way::left) {
        // The word may start at p; it ends where the right part did.
        const Pos q = p - 1;
        if ((q == beforeRow || !here.squares[q]) && node->isTerminal()) scoreWord(rightEnd - p + 1);
        if (q > leftLimit && (here.squares[q] || tilesToLay > 0)) tryPutting<way>(q, node);
    } else {
        const Pos q = p + 1;
        const bool inRow = q < rowEnd;
        if (!inRow || !here.squares[q]) { // the word may end at p
            // Right of an anchor that follows tiles the word still lacks its left part.
            if constexpr (way != Way::rightAfterTiles)
                if (node->isTerminal()) scoreWord(p - anchor + 1);
            // Every left part for the right part just finished, read from the
            // reversed prefixes stored after the separator: through the old
            // tiles before the anchor, or tiles laid on the free squares there.
            if constexpr (way != Way::rightAlone)
                if ((way == Way::rightAfterTiles || tilesToLay > 0) &&
                    (node->childLetters() & TRIE_SEPARATOR_BIT)) {
                    rightEnd = p;
                    tryPutting<Way::left>(anchor - 1, node->childFor(TRIE_SEPARATOR_BIT));
                }
        }
        // Further right, through a tile already there or laying one.
        if (inRow && (here.squares[q] || tilesToLay > 0)) tryPutting<way>(q, node);
    }
}

// ---------------------------------------------------------------------------
// Scoring and the choice

// The main word is scored as a person's move is: every letter of it inside the
// sum that the word premiums of the new tiles multiply, old tiles at face value,
// letter premiums only under new tiles. Cross words add each perpendicular word
// a new tile makes, old letters inside its own square's word premium.
//
// The search keeps these sums as it goes. The path covers exactly the squares of
// the main word: a word is scored only where the square after it is empty or off
// the row, and its first square is either the anchor (whose left neighbour is
// then empty or off the row) or the end of a left part, which also ends only
// before an empty square. So the old tiles the path ran through are the old
// letters of the main word, and the squares it covered are its length.
int Bot::candidateScore(int wordLength) const {
    // A run of one letter is no word, as for a person.
    int s = wordLength > 1 ? (newLettersScore + oldLetters) * newWordMultiplier : 0;
    if (rackTiles - tilesToLay == Rules::maxRackTiles()) s += Rules::fullRackBonus();
    return s + crossWords;
}

void Bot::scoreWord(int wordLength) {
    ++candidates;
    int s = candidateScore(wordLength);
    const std::span<const CandidateRecord::Tile> path(laid.data(),
                                                      static_cast<size_t>(rackTiles - tilesToLay));
    if (listener) {
        currentMove.clear();
        for (const CandidateRecord::Tile& tile : path)
            currentMove.push_back(tile.put());
        listener->candidate(currentMove, isRotated, s);
    }
    record.add(path, isRotated, s);
}

// The working rack, and the tiles of each letter on it. The search lays and
// takes back tiles through these counts alone; `rack` keeps the sorted tiles.
void Bot::loadRack() {
    rack.set(letters);
    rackTiles = static_cast<int>(letters.size());
    tilesToLay = rackTiles;
    oldLetters = 0;
    crossWords = 0;
    tilesLeft.fill(0);
    rackLetters = 0;
    for (char tile : letters) {
        Square c = static_cast<Square>(tile);
        ++tilesLeft[c];
        if (c != '*') rackLetters |= TrieNode::bitOf(c);
    }
}

Move Bot::getMove() {
    if (botLevel >= Rules::nbBotLevels()) return strongMove();
    generateCandidates(nullptr);
    const StrengthChoice choice = chooseByStrength(record, botLevel);
    scoreMove = choice.score;
    return choice.index == StrengthChoice::none ? Move() : record.realMove(choice.index);
}

void Bot::generateCandidates(CandidateListener* candidateListener) {
    loadRack();
    record.clear();
    listener = candidateListener;
    LEXORA_ASSERT(!isRotated);
    generation();
    listener = nullptr;
}
