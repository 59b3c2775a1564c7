/*
 * Keeps the board as two parallel arrays indexed by position, the tile (0 for an empty square) and
 * the joker mark, which apply fills from a move.
 */
#include "BoardModel.h"

#include "Rules.h"
#include "engine/Assert.h"

BoardModel::BoardModel() : tiles(Rules::numFields(), 0), joker(Rules::numFields(), 0), isNew(true) {}

Square BoardModel::at(Pos p) const {
    // The cast turns a negative position into a huge one, so one comparison checks both bounds.
    LEXORA_ASSERT(unsigned(p) < tiles.size());
    return tiles[p];
}

void BoardModel::set(Pos p, Square s) {
    LEXORA_ASSERT(unsigned(p) < tiles.size());
    tiles[p] = s;
}

bool BoardModel::isJoker(Pos p) const {
    LEXORA_ASSERT(unsigned(p) < joker.size());
    return joker[p] != 0;
}

void BoardModel::setJoker(Pos p, bool b) {
    LEXORA_ASSERT(unsigned(p) < joker.size());
    joker[p] = b;
}

bool BoardModel::isStartPos(Pos p) const {
    // Within this code only apply clears isNew; tiles placed through set alone leave it on.
    return isNew && p == Rules::startPos();
}

bool BoardModel::isBoardEmpty() const {
    // Judges by the start square alone, so it relies on the first move covering it.
    return at(Rules::startPos()) == 0;
}

void BoardModel::apply(const Move& move, bool display, bool animate) {
    LEXORA_ASSERT(!move.empty());
    for (const Put& put : move) {
        set(put.pos(), put.tile());
        if (put.joker) setJoker(put.pos(), true);
        // Comes after both writes, so the model already holds this tile and its joker mark when it
        // is shown.
        if (display) showPut(put, animate);
    }
    removeSpritesFromPlayer();
    isNew = false;
}
