// The placements of one move generation, in the order the search found them,
// each with its score. The computer player's strengths choose over this record,
// so that a turn searches the board once whatever the strength asks of it.
//
// A tile is kept in four bytes (position, letter, blank flag), so a two-blank
// rack's tens of thousands of placements stay within a few megabytes; the
// storage is kept from turn to turn, so a warm turn allocates nothing.
#pragma once

#include "GameTypes.h"

#include <cstdint>
#include <span>
#include <vector>

class CandidateRecord {
  public:
    // One tile of a recorded placement, as laid in the positions of the board
    // that was scanned (transposed ones when the placement is vertical).
    class Tile {
      public:
        Tile(const Put& put)
            : bits(static_cast<uint32_t>(put.pos()) | static_cast<uint32_t>(put.tile()) << 16 |
                   (put.joker ? 1u << 24 : 0u)) {}
        Pos pos() const { return static_cast<Pos>(bits & 0xFFFF); }
        Square tile() const { return static_cast<Square>(bits >> 16); }
        bool joker() const { return bits >> 24; }
        Put put() const { return Put(pos(), tile(), joker()); }

      private:
        uint32_t bits;
    };

    void clear();
    // `laid` in the order the tiles were laid, in scanned positions.
    void add(const Move& laid, bool vertical, int score);

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    int score(size_t i) const { return entries[i].score; }
    bool vertical(size_t i) const { return entries[i].vertical; }
    // The tiles as laid, in scanned positions.
    std::span<const Tile> laid(size_t i) const {
        return {tiles.data() + entries[i].first, entries[i].length};
    }
    // The placement on the real board, the tiles in the order laid.
    void realMove(size_t i, Move& out) const;
    Move realMove(size_t i) const {
        Move m;
        realMove(i, m);
        return m;
    }

    // The highest and lowest scores recorded; 0 and 1000 while empty.
    int maxScore() const { return highest; }
    int minScore() const { return lowest; }

  private:
    struct Entry {
        uint32_t first;
        uint16_t length;
        bool vertical;
        int score;
    };
    std::vector<Entry> entries;
    std::vector<Tile> tiles;
    int highest = 0;
    int lowest = 1000;
};
