// The value types every part of the game exchanges: a tile or square value, a
// board position, a step along a line, one tile laid on one square, a turn.
#pragma once

#include <vector>

// A tile value: 0 is an empty square, an upper-case letter byte a lettered tile,
// '*' a blank in the bag or on a rack, '#' the lexicon's split marker (never a
// tile). Compared as unsigned bytes everywhere.
typedef unsigned char Square;

// Row-major board position: row * Rules::xsize() + column, row 0 at the top.
typedef int Pos;

// The difference between the positions of two neighbouring squares on a line.
typedef int Direction;

// The exchange marker: every tile of an exchange move carries this position.
constexpr Pos EXCHANGE_POS = -9999;

// One tile laid on one square. The joker flag marks a blank; the tile is then the
// letter the blank stands for.
class Put {
  public:
    Put(Pos pos, Square tile) : joker(false), position(pos), square(tile) {}
    Put(Pos pos, Square tile, bool isJoker) : joker(isJoker), position(pos), square(tile) {}

    Pos pos() const { return position; }
    Square tile() const { return square; }

    // By position, then by tile as an unsigned byte; the joker flag takes no part.
    bool operator<(const Put& other) const {
        return position < other.position || (position == other.position && square < other.square);
    }
    bool operator==(const Put& other) const {
        return joker == other.joker && position == other.position && square == other.square;
    }

    bool joker;

  private:
    Pos position;
    Square square;
};

// A turn: a placement (tiles in one line), a pass (empty), or an exchange (every
// Put at EXCHANGE_POS).
typedef std::vector<Put> Move;

inline bool isPass(const Move& move) {
    return move.empty();
}
inline bool isExchange(const Move& move) {
    return !move.empty() && move.front().pos() < 0;
}

// A square's column (x) and row (y) on the board. Named apart from the engine's
// screen point, which screens use beside it.
struct SquareXY {
    float x = 0;
    float y = 0;
    bool operator==(const SquareXY&) const = default;
};

class PPos {
  public:
    // Column and row of a position on a board `width` squares wide.
    static SquareXY getXYFromPos(Pos pos, int width) {
        return SquareXY{static_cast<float>(pos % width), static_cast<float>(pos / width)};
    }
};
