// The board grid: the tile on every square and which of them are blanks. The
// game's Board view derives from it; a computer player keeps a private one.
#pragma once

#include "GameTypes.h"

#include <vector>

class BoardModel {
  public:
    // Sized by Rules::numFields(): the layout must be loaded first.
    BoardModel();
    virtual ~BoardModel() = default;
    BoardModel(const BoardModel&) = default;
    BoardModel& operator=(const BoardModel&) = default;

    Square at(Pos p) const;
    void set(Pos p, Square s);
    bool isJoker(Pos p) const;
    void setJoker(Pos p, bool b);
    bool empty(Pos p) const { return at(p) == 0; }
    // Only on a board no move has been written to yet.
    bool isStartPos(Pos p) const;
    bool isBoardEmpty() const;

    void apply(const Move& move) { apply(move, false, false); }
    // Writes a placement; `display` and `animate` concern the view only.
    void apply(const Move& move, bool display, bool animate);

  protected:
    // The view's share of apply: show the tiles laid, drop the ones the person dragged.
    virtual void showPut(const Put&, bool /*animate*/) {}
    virtual void removeSpritesFromPlayer() {}

    std::vector<Square> tiles;
    std::vector<unsigned char> joker;
    bool isNew;
};
